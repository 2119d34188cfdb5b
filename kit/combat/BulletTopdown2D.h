#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace engine {
class Collider2D;
}

namespace QuorvelGameKit {

// A pooled top-down 2D projectile: from each activation its object moves along `_direction`
// (set by the gun that fired it) taken in the object's own axes, so a rotated bullet flies along
// that direction turned by its rotation. It ends like every bullet: deactivated on the first 2D
// contact with a target of its camp, when its renderer leaves every camera's view, or once its
// age is above its lifetime.
class BulletTopdown2D : public engine::Behaviour {
public:
    QUORVEL_NESTED_ENUM(TargetType, Damageble = 0, Hurtable = 1);

    TargetType _TargetType = TargetType::Damageble;
    FloatReference _DamageValue;
    FloatReference _maxDestroyTime;  // seconds
    float _destroyTime = 0.0f;       // seconds since the last activation
    FloatReference _Speed;           // units per second
    engine::Vector3 _direction;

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
