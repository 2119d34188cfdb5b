#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/combat/IPoolUser.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Fires pooled bullets from a muzzle. A shot takes a copy of `_BulletPrefab` from the pool and
// gives it the muzzle's world position and rotation, so the bullet flies along the muzzle's
// forward axis. With `Auto` on it shoots by itself, one period `_FireRate` plus one frame apart
// (the fire-rate step), while its renderer is visible to some camera or always with
// `ShootOutsideTheCamera`; the period's count is kept while it may not shoot.
class Gun : public engine::Behaviour, public IPoolUser {
public:
    bool ShootOutsideTheCamera = false;
    bool IsVisible = false;  // true while the gun's renderer is visible to some camera
    bool Auto = false;
    GameObjectReference _BulletPrefab;
    engine::Ref<engine::Transform> _firePoint;
    float _fireRateTang = 0.0f;  // seconds counted in the current period
    FloatReference _FireRate;    // seconds
    engine::Event<> ShootCallBackEvent;

    // Fires one bullet now; without a pool, a fire point or a template it does nothing.
    void Shoot();

    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const override;

private:
    bool complained_ = false;  // a failed shot has been logged
};

}  // namespace QuorvelGameKit
