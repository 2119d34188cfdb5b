#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CombatTestScene.h"
#include "engine/core/Time.h"
#include "engine/mesh/Mesh.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "kit/KitTypes.h"
#include "kit/combat/Bullet.h"
#include "kit/combat/BulletTopdown2D.h"
#include "kit/combat/Gun.h"
#include "kit/combat/GunTopdown2D.h"
#include "kit/combat/PoolManager.h"

namespace combat_testing {

// A stored template: an active object under an inactive holder, as a loaded prefab is, so its
// copies wake active while the template itself never runs.
inline GameObject* Stored(std::string_view name) {
    GameObject* holder = GameObject::Create("Templates");
    holder->SetActive(false);
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(holder->transform());
    return object;
}

// Bullet templates for each gun: a 3D Bullet for Gun, a BulletTopdown2D for GunTopdown2D, each on
// a trigger collider of its dimension.
inline GameObject* StoredBullet(const QuorvelGameKit::Gun*, float lifetime = 10.0f) {
    GameObject* object = Stored("Shell");
    AddCollider(object, Dim::Three, true, 0.2f);
    auto* bullet = object->AddComponent<QuorvelGameKit::Bullet>();
    bullet->_Speed = Constant(10.0f);
    bullet->_maxDestroyTime = Constant(lifetime);
    return object;
}

inline GameObject* StoredBullet(const QuorvelGameKit::GunTopdown2D*, float lifetime = 10.0f) {
    GameObject* object = Stored("Shell");
    AddCollider(object, Dim::Two, true, 0.2f);
    auto* bullet = object->AddComponent<QuorvelGameKit::BulletTopdown2D>();
    bullet->_Speed = Constant(10.0f);
    bullet->_maxDestroyTime = Constant(lifetime);
    return object;
}

// A gun at `at` with a muzzle child one unit in front of it, counting its shots.
template <typename G>
struct GunRig {
    G* gun = nullptr;
    GameObject* muzzle = nullptr;
    GameObject* bullet = nullptr;  // the template
    std::vector<int> shotFrames;   // the frame of each shot its event reported

    explicit GunRig(const Vector3& at = Vector3(), float lifetime = 10.0f) {
        QuorvelGameKit::RegisterKitTypes(engine::TypeRegistry::Global());
        GameObject* object = Place("Gun", at);
        muzzle = Place("Muzzle", at + Vector3(0, 0, 1));
        muzzle->transform()->SetParent(object->transform());
        gun = object->template AddComponent<G>();
        bullet = StoredBullet(static_cast<const G*>(nullptr), lifetime);
        gun->_BulletPrefab.Constance = bullet;
        gun->_firePoint = muzzle->transform();
        gun->ShootCallBackEvent.AddListener([this] { shotFrames.push_back(engine::Time::frameCount()); });
    }

    // A renderer the cameras can see, for the visibility rule.
    void AddRenderer() {
        gun->gameObject()->template AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Cube(1.0f);
        gun->gameObject()->template AddComponent<engine::MeshRenderer>();
    }
};

// The copies the pool has made of the template named `name`, oldest hand-out first.
inline std::vector<GameObject*> Pooled(std::string_view name) {
    std::vector<GameObject*> copies;
    if (!QuorvelGameKit::PoolManager::_Instance) return copies;
    for (const auto& pool : QuorvelGameKit::PoolManager::_Instance->_Poollist)
        for (const auto& copy : pool._list)
            if (copy && copy->name() == name) copies.push_back(copy.Get());
    return copies;
}

inline QuorvelGameKit::PoolManager* MakePool() {
    return GameObject::Create("Pool")->AddComponent<QuorvelGameKit::PoolManager>();
}

}  // namespace combat_testing
