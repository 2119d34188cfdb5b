/*
 * Places pooled bullets at a fire point, either on a direct call to Shoot or from Update. The
 * visibility callbacks set the flag that Update tests, and FireRateStep keeps its timing in
 * _fireRateTang between frames.
 */
#include "kit/combat/Gun.h"

#include "engine/core/DueFirings.h"
#include "engine/core/Time.h"
#include "kit/combat/FireRateStep.h"
#include "kit/combat/GunSteps.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void Gun::Shoot() {
    engine::GameObject* bullet = TakeBullet(*this, "Gun", _BulletPrefab, _firePoint, complained_);
    if (!bullet) return;
    // _firePoint needs no check here, since TakeBullet returns null when it is not set.
    bullet->transform()->position(_firePoint->position());
    bullet->transform()->rotation(_firePoint->rotation());
    ShootCallBackEvent.InvokeIfSet();
}

void Gun::Update() {
    if (!Auto || !(ShootOutsideTheCamera || IsVisible)) return;
    // With a period of 0.1 s and frames of 0.04 s, the count runs 0 (fires), 0.04, 0.08, 0.12
    // (resets without firing), then 0 again, so shots come four frames apart.
    if (FireRateStep(_fireRateTang, _FireRate.Value(), engine::Time::deltaTime())) Shoot();
}

void Gun::OnBecameVisible() { IsVisible = true; }

void Gun::OnBecameInvisible() { IsVisible = false; }

void Gun::Reflect(engine::Reflector& r) {
    r.Field("ShootOutsideTheCamera", ShootOutsideTheCamera);
    r.Field("IsVisible", IsVisible);
    r.Field("Auto", Auto);
    r.Field("_BulletPrefab", _BulletPrefab);
    r.Field("_firePoint", _firePoint);
    r.Field("_fireRateTang", _fireRateTang);
    r.Field("_FireRate", _FireRate);
    r.Field("ShootCallBackEvent", ShootCallBackEvent);
    r.Method("Shoot", &Gun::Shoot);
}

void Gun::CollectWarnings(std::vector<std::string>& warnings) const {
    CollectGunWarnings(*this, _BulletPrefab, _firePoint, warnings);
    if (ReferenceChecks::CanRead(_FireRate))
        engine::WarnIntervalBelowAFrame("_FireRate", _FireRate.Value(), 1, warnings);
}

void Gun::CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const {
    if (engine::GameObject* bullet = _BulletPrefab.Value().Get()) templates.push_back(bullet);
}

}  // namespace QuorvelGameKit
