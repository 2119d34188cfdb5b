#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/Collider3D.h"
#include "kit/combat/PoolManager.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// The steps the two guns share: what a shot needs before it takes a bullet from the pool, and
// the warnings about a gun's settings. A gun whose shot cannot be made does nothing and says why
// once, in the log, at its first failed shot; `quorvel validate` says it before the scene runs.

// Whether a bullet template carries a trigger collider (2D or 3D) anywhere in its hierarchy.
inline bool HasTriggerCollider(const engine::GameObject& bullet) {
    for (const engine::Collider3D* collider : bullet.GetComponentsInChildren<engine::Collider3D>(true))
        if (collider->isTrigger) return true;
    for (const engine::Collider2D* collider : bullet.GetComponentsInChildren<engine::Collider2D>(true))
        if (collider->isTrigger()) return true;
    return false;
}

// A bullet from the pool for `prefab`, or nullptr (with one log line per gun, through
// `complained`) when there is no pool, no fire point to place it at, or no template.
inline engine::GameObject* TakeBullet(const engine::Component& gun, std::string_view gunType,
                                      const GameObjectReference& prefab,
                                      const engine::Ref<engine::Transform>& firePoint, bool& complained) {
    const engine::Ref<engine::GameObject> bulletPrefab = prefab.Value();
    const char* problem = nullptr;
    if (!PoolManager::_Instance)
        problem = "there is no live PoolManager";
    else if (!firePoint)
        problem = "_firePoint is not set";
    else if (!bulletPrefab)
        problem = "_BulletPrefab names no live object";
    if (problem) {
        if (!complained) engine::Log::Warning("{} '{}' does not shoot: {}", gunType, gun.name(), problem);
        complained = true;
        return nullptr;
    }
    return PoolManager::_Instance->NewPoolObject(bulletPrefab).Get();
}

inline void CollectGunWarnings(const engine::Component& gun, const GameObjectReference& prefab,
                               const engine::Ref<engine::Transform>& firePoint, std::vector<std::string>& warnings) {
    PoolManager::WarnWhenMissing(gun, warnings);
    if (!firePoint) warnings.push_back("_firePoint is not set: Shoot does nothing");
    const engine::GameObject* bullet = prefab.Value().Get();
    if (!bullet)
        warnings.push_back("_BulletPrefab names no object: Shoot does nothing");
    else if (!HasTriggerCollider(*bullet))
        warnings.push_back(
            fmt::format("the bullet template '{}' has no trigger collider: its bullets hit nothing", bullet->name()));
}

}  // namespace QuorvelGameKit
