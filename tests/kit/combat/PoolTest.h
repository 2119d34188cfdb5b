#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string_view>

#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TypeRegistry.h"
#include "kit/KitTypes.h"
#include "kit/combat/PoolManager.h"

namespace engine {
inline void PrintTo(const Vector3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

namespace QuorvelGameKit {

// The two lookups of the pool, side by side.
struct PoolManagerTestAccess {
    static int32_t Walk(const PoolManager& manager, std::string_view name) { return manager.FindPoolByWalk(name); }
    static int32_t Indexed(PoolManager& manager, std::string_view name) { return manager.FindPool(name); }
};

namespace testing {

// A fresh world with the kit's types registered and a pool manager in it.
class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        RegisterKitTypes(engine::TypeRegistry::Global());
        manager = engine::GameObject::Create("Pool")->AddComponent<PoolManager>();
    }

    // A template object at `position`; an inactive one stands for a stored template.
    static engine::GameObject* Template(std::string_view name, engine::Vector3 position = {}, bool active = true) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->position(position);
        object->SetActive(active);
        return object;
    }

    engine::GameObject* Request(engine::GameObject* original) { return manager->NewPoolObject(original).Get(); }
    // The group objects under the manager, by name.
    engine::GameObject* Group(std::string_view name) const {
        engine::Transform* found = manager->transform()->Find(name);
        return found ? found->gameObject() : nullptr;
    }

    engine::testing::TestContext context;
    PoolManager* manager = nullptr;
};

}  // namespace testing
}  // namespace QuorvelGameKit
