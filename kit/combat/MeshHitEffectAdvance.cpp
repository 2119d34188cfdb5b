#include "kit/combat/MeshHitEffectAdvance.h"

namespace QuorvelGameKit {

namespace {
constexpr float kFlashTime = 0.1f;  // s
}  // namespace

void MeshHitEffectAdvance::AfterAwake() {
    CommenEvents::AfterAwake();
    _OnAllAction += engine::Bind(this, &MeshHitEffectAdvance::HitEffect);
    if (!_Meshes.empty() && _Meshes.front()) _originalMaterial = _Meshes.front()->sharedMaterial();
}

// Only the latest timer ends the flash: an earlier one's time-out is taken off when a new flash
// begins.
void MeshHitEffectAdvance::HitEffect() {
    if (!_hitMaterial) return;
    flash_.Show(_Meshes, _hitMaterial.Get(), _originalMaterial.Get());
    DropTimer();
    timer_.emplace(kFlashTime);
    timer_->OnTimeOutAction() += engine::Bind(this, &MeshHitEffectAdvance::EndFlash);
}

// The deactivation moment's own work (when its flag is set) runs first, then the flash ends.
void MeshHitEffectAdvance::OnDisable() {
    CommenEvents::OnDisable();
    DropTimer();
    flash_.Restore();
}

void MeshHitEffectAdvance::OnDestroy() {
    DropTimer();
    flash_.Restore();
}

void MeshHitEffectAdvance::EndFlash() {
    timer_.reset();
    flash_.Restore();
}

void MeshHitEffectAdvance::DropTimer() {
    if (!timer_) return;
    timer_->OnTimeOutAction() -= engine::Bind(this, &MeshHitEffectAdvance::EndFlash);
    timer_.reset();
}

void MeshHitEffectAdvance::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    if (!_hitMaterial) warnings.push_back("_hitMaterial is not set: nothing flashes");
    if (_Meshes.empty()) warnings.push_back("_Meshes is empty: nothing flashes");
    for (std::size_t i = 0; i < _Meshes.size(); ++i)
        if (!_Meshes[i]) warnings.push_back("_Meshes[" + std::to_string(i) + "] is not set: it is skipped");
}

void MeshHitEffectAdvance::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_hitMaterial", _hitMaterial);
    r.Field("_Meshes", _Meshes);
    r.Field("_originalMaterial", _originalMaterial);
    r.Method("HitEffect", &MeshHitEffectAdvance::HitEffect);
}

}  // namespace QuorvelGameKit
