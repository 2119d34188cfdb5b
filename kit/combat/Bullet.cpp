/*
 * Moves, ages and ends one pooled 3D projectile. Update adds a step of flight and a step of age
 * each frame, and a hit, a loss of visibility or an age above the lifetime all lead to Destroy.
 * Because ending only deactivates the object, the same instance flies again later, and OnEnable
 * has to restart its age.
 */
#include "kit/combat/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics3d/Collider3D.h"
#include "kit/combat/BulletSteps.h"

namespace QuorvelGameKit {

void Bullet::OnEnable() { _destroyTime = 0.0f; }

void Bullet::Update() {
    const float dt = engine::Time::deltaTime();
    // Self space makes the object's local z the flight axis, so turning the object turns its path.
    // At speed 10 and a frame of 0.02 s it moves 0.2 units.
    transform()->Translate(engine::Vector3(0.0f, 0.0f, _Speed.Value() * dt), engine::Space::Self);
    if (AgeBullet(_destroyTime, _maxDestroyTime, dt)) Destroy();
}

void Bullet::OnTriggerEnter(engine::Collider3D* other) {
    if (HitCamp(*other->gameObject(), _TargetType == TargetType::Hurtable, _DamageValue)) Destroy();
}

// A bullet that was never seen is ended by its lifetime alone.
void Bullet::OnBecameInvisible() { Destroy(); }

// Bullets are never destroyed: the pool hands out inactive copies again.
void Bullet::Destroy() { gameObject()->SetActive(false); }

void Bullet::Reflect(engine::Reflector& r) {
    r.Field("_TargetType", _TargetType);
    r.Field("_DamageValue", _DamageValue);
    r.Field("_maxDestroyTime", _maxDestroyTime);
    r.Field("_destroyTime", _destroyTime);
    r.Field("_Speed", _Speed);
}

void Bullet::CollectWarnings(std::vector<std::string>& warnings) const {
    bool trigger = false;
    for (const engine::Collider3D* collider : GetComponents<engine::Collider3D>())
        trigger = trigger || collider->isTrigger;
    if (!trigger) warnings.push_back("has no 3D trigger collider on its object: it never hits anything");
}

}  // namespace QuorvelGameKit
