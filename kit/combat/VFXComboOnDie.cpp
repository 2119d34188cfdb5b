/*
 * Plays the death effects when the character on the same object raises OnDieAction: shake, mesh
 * effect, camera shake, a pooled particle effect and, if asked, deactivation of the object. The
 * hook lives from OnEnable to OnDisable. CollectPoolTemplates names the particle prefab that Die
 * later requests from the PoolManager.
 */
#include "kit/combat/VFXComboOnDie.h"

#include "engine/core/Transform.h"
#include "kit/characters/BaseCharacter.h"
#include "kit/combat/CameraShake.h"
#include "kit/combat/PoolManager.h"
#include "kit/combat/SpawnSettings.h"

namespace QuorvelGameKit {

namespace {
const engine::Vector3 kShakeAmount{0.5f, 0.5f, 0.5f};   // units, per axis
constexpr float kShakeTime = 1.0f;                      // s
// Added to the world position without rotation: an object at (4, 0, 2) gets its effect at (4, 1,
// 2), however it is turned.
const engine::Vector3 kEffectOffset{0.0f, 1.0f, 0.0f};  // units above the object, in world axes
}  // namespace

void VFXComboOnDie::Reflect(engine::Reflector& r) {
    r.Field("_meshHitEffect", _meshHitEffect);
    r.Field("_Shake", _Shake);
    r.Field("_CameraShake", _CameraShake);
    r.Field("_ParticleEffectPrefab", _ParticleEffectPrefab);
    r.Field("_DisableGameObjectAfterDie", _DisableGameObjectAfterDie);
    r.Method("Die", &VFXComboOnDie::Die);
}

void VFXComboOnDie::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!GetComponent<BaseCharacter>()) warnings.push_back("the object has no BaseCharacter: nothing runs the combo");
    if (_CameraShake) CameraShake::WarnWhenMissing(*this, warnings);
    // The pool matters only for the particle effect, so without a prefab its absence is not
    // reported.
    if (_ParticleEffectPrefab) PoolManager::WarnWhenMissing(*this, warnings);
}

// An unset prefab adds nothing, which keeps null out of the template list.
void VFXComboOnDie::CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const {
    if (engine::GameObject* effect = _ParticleEffectPrefab.Get()) templates.push_back(effect);
}

// Runs on each activation, so a character taken from the pool again is hooked again after
// OnDisable released it.
void VFXComboOnDie::OnEnable() {
    _meshHitEffect = GetComponent<MeshHitEffect>();
    hooked_ = GetComponent<BaseCharacter>();
    if (hooked_) hooked_->OnDieAction += engine::Bind(this, &VFXComboOnDie::Die);
}

// hooked_ is cleared after the removal, so the same subscription is not removed twice.
void VFXComboOnDie::OnDisable() {
    if (hooked_) hooked_->OnDieAction -= engine::Bind(this, &VFXComboOnDie::Die);
    hooked_ = nullptr;
    shake_.Cancel(*gameObject());
}

// The steps do not depend on each other: a missing component, camera or pool skips its own effect
// and the rest still run.
void VFXComboOnDie::Die() {
    if (_Shake) shake_.Start(*gameObject(), kShakeAmount, kShakeTime);
    if (_meshHitEffect) _meshHitEffect->HitEffect();
    if (_CameraShake) {
        if (CameraShake* camera = CameraShake::_instance.Get())
            camera->MiniShake();
        else if (!toldMissingShake_) {
            // Later deaths find the flag set and stay silent.
            toldMissingShake_ = true;
            SpawnSettings::LogNothingDone(*this, "the camera shake", "no CameraShake");
        }
    }
    // Without a pool or prefab this step is skipped with no log; the result is tested too, since
    // NewPoolObject may give no object.
    if (PoolManager* pool = PoolManager::_Instance.Get(); pool && _ParticleEffectPrefab)
        if (engine::GameObject* effect = pool->NewPoolObject(_ParticleEffectPrefab).Get())
            effect->transform()->position(transform()->position() + kEffectOffset);
    // Kept last because deactivation leads to OnDisable, which unhooks Die and cancels the shake
    // started above. With both flags set, the object's own shake is therefore cut short, while the
    // pooled effect is a separate object.
    if (_DisableGameObjectAfterDie) gameObject()->SetActive(false);
}

}  // namespace QuorvelGameKit
