/*
 * Flies and ends the object that _BulletObject refers to, while contacts, visibility and age
 * belong to this component. The reference is read again at each use, so every step checks it for
 * itself. Update and Destroy both act on the referenced object, and this component's own object is
 * moved or deactivated only if it is that object or sits below it.
 */
#include "kit/combat/Bullet2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "kit/combat/BulletSteps.h"

namespace QuorvelGameKit {

void Bullet2D::OnEnable() { _destroyTime = 0.0f; }

void Bullet2D::Update() {
    engine::GameObject* bullet = _BulletObject.Value().Get();
    // Returning here skips the ageing too, so _destroyTime stands still for as long as there is no
    // bullet object.
    if (!bullet) return;
    const float dt = engine::Time::deltaTime();
    bullet->transform()->Translate(engine::Vector3(0.0f, 0.0f, _Speed.Value() * dt), engine::Space::Self);
    if (AgeBullet(_destroyTime, _maxDestroyTime, dt)) Destroy();
}

// Without a bullet object to end, a hit is not dealt either: the bullet would hit again at
// every contact.
void Bullet2D::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!_BulletObject.Value()) return;
    if (HitCamp(*other->gameObject(), _TargetType == TargetType::Hurtable, _DamageValue)) Destroy();
}

void Bullet2D::OnBecameInvisible() { Destroy(); }

void Bullet2D::Destroy() {
    // Visibility can be lost when no bullet object is set, so the call from OnBecameInvisible
    // relies on this check.
    if (engine::GameObject* bullet = _BulletObject.Value().Get()) bullet->SetActive(false);
}

void Bullet2D::Reflect(engine::Reflector& r) {
    r.Field("_TargetType", _TargetType);
    r.Field("_DamageValue", _DamageValue);
    r.Field("_maxDestroyTime", _maxDestroyTime);
    r.Field("_destroyTime", _destroyTime);
    r.Field("_Speed", _Speed);
    r.Field("_BulletObject", _BulletObject);
}

void Bullet2D::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!_BulletObject.Value()) warnings.push_back("_BulletObject is not set: the bullet neither flies nor hits");
    bool trigger = false;
    for (const engine::Collider2D* collider : GetComponents<engine::Collider2D>())
        trigger = trigger || collider->isTrigger();
    if (!trigger) warnings.push_back("has no 2D trigger collider on its object: it never hits anything");
}

}  // namespace QuorvelGameKit
