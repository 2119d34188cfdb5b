/*
 * Flies a pooled 2D projectile along a direction given from outside instead of a fixed axis.
 * Update moves and ages it, OnTriggerEnter2D deals the damage, and both end it through Destroy, as
 * does leaving the view. OnEnable clears only the age, so _direction keeps its last value until
 * someone sets it again.
 */
#include "kit/combat/BulletTopdown2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "kit/combat/BulletSteps.h"

namespace QuorvelGameKit {

void BulletTopdown2D::OnEnable() { _destroyTime = 0.0f; }

void BulletTopdown2D::Update() {
    const float dt = engine::Time::deltaTime();
    // _direction is not normalised, so its length scales the speed: (0, 2, 0) at _Speed 5 flies 10
    // units per second, and a zero vector leaves the bullet in place until its lifetime ends it.
    transform()->Translate(_direction * (_Speed.Value() * dt), engine::Space::Self);
    if (AgeBullet(_destroyTime, _maxDestroyTime, dt)) Destroy();
}

void BulletTopdown2D::OnTriggerEnter2D(engine::Collider2D* other) {
    if (HitCamp(*other->gameObject(), _TargetType == TargetType::Hurtable, _DamageValue)) Destroy();
}

void BulletTopdown2D::OnBecameInvisible() { Destroy(); }

void BulletTopdown2D::Destroy() { gameObject()->SetActive(false); }

void BulletTopdown2D::Reflect(engine::Reflector& r) {
    r.Field("_TargetType", _TargetType);
    r.Field("_DamageValue", _DamageValue);
    r.Field("_maxDestroyTime", _maxDestroyTime);
    r.Field("_destroyTime", _destroyTime);
    r.Field("_Speed", _Speed);
    r.Field("_direction", _direction);
}

void BulletTopdown2D::CollectWarnings(std::vector<std::string>& warnings) const {
    bool trigger = false;
    for (const engine::Collider2D* collider : GetComponents<engine::Collider2D>())
        trigger = trigger || collider->isTrigger();
    if (!trigger) warnings.push_back("has no 2D trigger collider on its object: it never hits anything");
}

}  // namespace QuorvelGameKit
