/*
 * Plays a set of hit effects whenever the character on the same object raises OnDamageAction.
 * OnEnable looks up the components and hooks Damage, and OnDisable undoes the hook and cancels a
 * running shake, so the two must stay paired. Damage then runs each effect whose component or flag
 * is present.
 */
#include "kit/combat/VFXComboOnDamage.h"

#include "engine/core/GameObject.h"
#include "kit/characters/BaseCharacter.h"
#include "kit/combat/CameraShake.h"
#include "kit/combat/SpawnSettings.h"

namespace QuorvelGameKit {

namespace {
// The zero y keeps the shake horizontal.
const engine::Vector3 kShakeAmount{0.5f, 0.0f, 0.5f};  // units, per axis
constexpr float kShakeTime = 0.5f;                     // s
}  // namespace

void VFXComboOnDamage::Reflect(engine::Reflector& r) {
    r.Field("_soundPlayer", _soundPlayer);
    r.Field("_meshHitEffect", _meshHitEffect);
    r.Field("_AudioClip", _AudioClip);
    r.Field("_Shake", _Shake);
    r.Field("_CameraShake", _CameraShake);
    r.Method("Damage", &VFXComboOnDamage::Damage);
}

// Looks components up directly, since the cached references are filled only in OnEnable.
void VFXComboOnDamage::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!GetComponent<BaseCharacter>()) warnings.push_back("the object has no BaseCharacter: nothing runs the combo");
    if (_AudioClip && !GetComponent<PlaySound>())
        warnings.push_back("_AudioClip is set but the object has no PlaySound: no sound is played");
    if (!_AudioClip && GetComponent<PlaySound>())
        warnings.push_back("_AudioClip is not set: the object's PlaySound plays nothing");
    if (_CameraShake) CameraShake::WarnWhenMissing(*this, warnings);
}

// The lookups repeat on every activation and overwrite whatever _soundPlayer and _meshHitEffect
// held before.
void VFXComboOnDamage::OnEnable() {
    _soundPlayer = GetComponent<PlaySound>();
    _meshHitEffect = GetComponent<MeshHitEffect>();
    hooked_ = GetComponent<BaseCharacter>();
    if (hooked_) hooked_->OnDamageAction += engine::Bind(this, &VFXComboOnDamage::Damage);
}

// Unhooks from the remembered character, not a fresh lookup, so the removal reaches the same
// action that OnEnable added to.
void VFXComboOnDamage::OnDisable() {
    if (hooked_) hooked_->OnDamageAction -= engine::Bind(this, &VFXComboOnDamage::Damage);
    hooked_ = nullptr;
    shake_.Cancel(*gameObject());
}

void VFXComboOnDamage::Damage() {
    if (_soundPlayer && _AudioClip) _soundPlayer->_Play(_AudioClip.Get());
    if (_Shake) shake_.Start(*gameObject(), kShakeAmount, kShakeTime);
    if (_meshHitEffect) _meshHitEffect->HitEffect();
    if (!_CameraShake) return;
    if (CameraShake* camera = CameraShake::_instance.Get())
        camera->MiniShake();
    else if (!toldMissingShake_) {
        // Set before logging and not reset, so a missing camera shake is reported once rather than
        // on every hit.
        toldMissingShake_ = true;
        SpawnSettings::LogNothingDone(*this, "the camera shake", "no CameraShake");
    }
}

}  // namespace QuorvelGameKit
