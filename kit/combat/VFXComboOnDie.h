#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/combat/IPoolUser.h"
#include "kit/combat/MeshHitEffect.h"
#include "kit/combat/PositionShake.h"

namespace QuorvelGameKit {

class BaseCharacter;

// The feedback bundle of a character's death: when the character on its object dies it shakes
// the object (`_Shake`), restarts the object's MeshHitEffect, plays the camera's mini shake
// (`_CameraShake`), puts a pooled copy of `_ParticleEffectPrefab` 1 unit above the object, and
// deactivates the object (`_DisableGameObjectAfterDie`). It is hooked to the character while it is
// active, and only then: a pooled character reused many times runs it once per death. A shake cut
// short by deactivation puts the object back where it stood.
class VFXComboOnDie : public engine::Behaviour, public IPoolUser {
public:
    engine::Ref<MeshHitEffect> _meshHitEffect;
    bool _Shake = false;
    bool _CameraShake = false;
    engine::Ref<engine::GameObject> _ParticleEffectPrefab;
    bool _DisableGameObjectAfterDie = false;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const override;

    void OnEnable() override;
    void OnDisable() override;

    void Die();

private:
    engine::Ref<BaseCharacter> hooked_;
    PositionShake shake_;
    bool toldMissingShake_ = false;
};

}  // namespace QuorvelGameKit
