#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/combat/MeshHitEffect.h"
#include "kit/combat/PlaySound.h"
#include "kit/combat/PositionShake.h"

namespace QuorvelGameKit {

class BaseCharacter;

// The feedback bundle of a character's survived hits: on every damage of the character on its
// object it plays `_AudioClip` on the object's PlaySound, shakes the object (`_Shake`), restarts
// the object's MeshHitEffect and plays the camera's mini shake (`_CameraShake`). It is hooked to
// the character while it is active, and only then: a pooled character reused many times runs it
// once per damage. A shake cut short by deactivation puts the object back where it stood.
class VFXComboOnDamage : public engine::Behaviour {
public:
    engine::Ref<PlaySound> _soundPlayer;
    engine::Ref<MeshHitEffect> _meshHitEffect;
    engine::Ref<engine::AudioClip> _AudioClip;
    bool _Shake = false;
    bool _CameraShake = false;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void OnEnable() override;
    void OnDisable() override;

    void Damage();

private:
    engine::Ref<BaseCharacter> hooked_;
    PositionShake shake_;
    bool toldMissingShake_ = false;
};

}  // namespace QuorvelGameKit
