/*
 * Shoots pooled bullets that receive their heading through a BulletTopdown2D component instead of
 * through their rotation. Update decides when to fire from the Auto and visibility flags and the
 * fire-rate step, then goes through the same Shoot that outside callers use. Two separate flags
 * limit the log to one line for a failed shot and one for a bullet without a heading.
 */
#include "kit/combat/GunTopdown2D.h"

#include "engine/core/DueFirings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "kit/combat/BulletTopdown2D.h"
#include "kit/combat/FireRateStep.h"
#include "kit/combat/GunSteps.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void GunTopdown2D::Shoot() {
    engine::GameObject* bullet = TakeBullet(*this, "GunTopdown2D", _BulletPrefab, _firePoint, complained_);
    if (!bullet) return;
    bullet->transform()->position(_firePoint->position());
    if (auto* flight = bullet->GetComponent<BulletTopdown2D>()) {
        // The axis is read from the gun's transform, not from _firePoint, so turning only the fire
        // point moves no shot off course.
        flight->_direction = transform()->right();
    } else if (!undirectedLogged_) {
        engine::Log::Warning("GunTopdown2D '{}' shot '{}', which has no BulletTopdown2D to give a direction", name(),
                             bullet->name());
        undirectedLogged_ = true;
    }
    // Raised for a bullet without a direction too, because that bullet has still been taken from
    // the pool and placed.
    ShootCallBackEvent.InvokeIfSet();
}

void GunTopdown2D::Update() {
    // Returning before the step leaves _fireRateTang as it is, so a gun that goes out of view
    // resumes its period where it stopped.
    if (!Auto || !(ShootOutsideTheCamera || IsVisible)) return;
    if (FireRateStep(_fireRateTang, _FireRate.Value(), engine::Time::deltaTime())) Shoot();
}

void GunTopdown2D::OnBecameVisible() { IsVisible = true; }

void GunTopdown2D::OnBecameInvisible() { IsVisible = false; }

void GunTopdown2D::Reflect(engine::Reflector& r) {
    r.Field("ShootOutsideTheCamera", ShootOutsideTheCamera);
    r.Field("IsVisible", IsVisible);
    r.Field("Auto", Auto);
    r.Field("_BulletPrefab", _BulletPrefab);
    r.Field("_firePoint", _firePoint);
    r.Field("_fireRateTang", _fireRateTang);
    r.Field("_FireRate", _FireRate);
    r.Field("ShootCallBackEvent", ShootCallBackEvent);
    r.Method("Shoot", &GunTopdown2D::Shoot);
}

void GunTopdown2D::CollectWarnings(std::vector<std::string>& warnings) const {
    CollectGunWarnings(*this, _BulletPrefab, _firePoint, warnings);
    if (ReferenceChecks::CanRead(_FireRate))
        engine::WarnIntervalBelowAFrame("_FireRate", _FireRate.Value(), 1, warnings);
    const engine::GameObject* bullet = _BulletPrefab.Value().Get();
    // A missing template is passed over here because CollectGunWarnings has already reported it.
    if (bullet && !bullet->GetComponent<BulletTopdown2D>())
        warnings.push_back(
            fmt::format("the bullet template '{}' has no BulletTopdown2D: its bullets are placed but get no direction",
                        bullet->name()));
}

void GunTopdown2D::CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const {
    if (engine::GameObject* bullet = _BulletPrefab.Value().Get()) templates.push_back(bullet);
}

}  // namespace QuorvelGameKit
