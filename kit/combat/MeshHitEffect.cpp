/*
 * Runs the flash as a small state machine on the frame update: a hit only sets the flag and zeroes
 * the clock, and Update shows, counts and ends. All ways out go through EndFlash, which may be
 * called with no flash running.
 */
#include "kit/combat/MeshHitEffect.h"

#include "engine/core/Time.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void MeshHitEffect::Reflect(engine::Reflector& r) {
    r.Field("_Interval", _Interval);
    r.Field("_hitMaterial", _hitMaterial);
    r.Field("_Meshes", _Meshes);
    r.Field("_originalMaterial", _originalMaterial);
    r.Field("_start", _start);
    r.Field("_tang", _tang);
    r.Method("HitEffect", &MeshHitEffect::HitEffect);
}

void MeshHitEffect::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(_Interval, "_Interval", warnings);
    if (!_hitMaterial) warnings.push_back("_hitMaterial is not set: nothing flashes");
    if (_Meshes.empty()) warnings.push_back("_Meshes is empty: nothing flashes");
    for (std::size_t i = 0; i < _Meshes.size(); ++i)
        if (!_Meshes[i]) warnings.push_back("_Meshes[" + std::to_string(i) + "] is not set: it is skipped");
}

// Taken before this component has shown any flash, as the fallback for renderers without a record.
void MeshHitEffect::Awake() {
    if (!_Meshes.empty() && _Meshes.front()) _originalMaterial = _Meshes.front()->sharedMaterial();
}

void MeshHitEffect::HitEffect() {
    _tang = 0.0f;
    _start = true;
}

// A flash whose length cannot be read ends at once, as does one without a hit material to show.
void MeshHitEffect::Update() {
    if (!_start) return;
    if (_hitMaterial && ReferenceChecks::CanRead(_Interval) && _tang < _Interval.Value()) {
        // A zero clock marks the start of a flash, so the swap is not repeated on later frames.
        // With 0.1 s and frames of 0.04 s the clock reads 0, 0.04, 0.08, then 0.12, and the fourth
        // Update gives the materials back.
        if (_tang == 0.0f) flash_.Show(_Meshes, _hitMaterial.Get(), _originalMaterial.Get());
        _tang += engine::Time::deltaTime();
    } else {
        EndFlash();
    }
}

void MeshHitEffect::OnDisable() { EndFlash(); }

void MeshHitEffect::EndFlash() {
    flash_.Restore();
    _start = false;
    _tang = 0.0f;
}

}  // namespace QuorvelGameKit
