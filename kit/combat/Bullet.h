#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace engine {
class Collider3D;
}

namespace QuorvelGameKit {

// A pooled 3D projectile. From each activation it flies along its own forward axis and ages; it
// ends (deactivates its object, which hands it back to the pool) on the first contact with a
// target of its camp, when its renderer leaves every camera's view, or in the first frame its
// age is above its lifetime. Contacts with objects outside its camp let it fly on.
class Bullet : public engine::Behaviour {
public:
    QUORVEL_NESTED_ENUM(TargetType, Damageble = 0, Hurtable = 1);

    TargetType _TargetType = TargetType::Damageble;
    FloatReference _DamageValue;
    FloatReference _maxDestroyTime;  // seconds
    float _destroyTime = 0.0f;       // seconds since the last activation
    FloatReference _Speed;           // units per second

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider3D* other) override;
    void OnBecameInvisible() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    void Destroy();
};

}  // namespace QuorvelGameKit
