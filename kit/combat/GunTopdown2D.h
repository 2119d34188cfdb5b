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

// The top-down 2D gun: like Gun, but a shot places the bullet at the muzzle without turning it
// and hands its BulletTopdown2D the gun's own right axis (world space) as the direction to fly.
// A template without a BulletTopdown2D gives bullets that are placed but get no direction.
class GunTopdown2D : public engine::Behaviour, public IPoolUser {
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
    bool complained_ = false;        // a failed shot has been logged
    bool undirectedLogged_ = false;  // so has a bullet that could not be given a direction
};

}  // namespace QuorvelGameKit
