#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace engine {
class Collider2D;
}

namespace QuorvelGameKit {

// A pooled 2D projectile whose flying part is `_BulletObject` (the bullet's root, which may be
// this object or one above it): from each activation that object moves along its own forward
// axis, and it is what ends (is deactivated) on the first 2D contact with a target of the camp,
// when this object's renderer leaves every camera's view, or once the age is above the lifetime.
// Without a `_BulletObject` the bullet does nothing at all.
class Bullet2D : public engine::Behaviour {
public:
    QUORVEL_NESTED_ENUM(TargetType, Damageble = 0, Hurtable = 1);

    TargetType _TargetType = TargetType::Damageble;
    FloatReference _DamageValue;
    FloatReference _maxDestroyTime;  // seconds
    float _destroyTime = 0.0f;       // seconds since the last activation
    FloatReference _Speed;           // units per second
    GameObjectReference _BulletObject;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnBecameInvisible() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    void Destroy();
};

}  // namespace QuorvelGameKit
