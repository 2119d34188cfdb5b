#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TypeRegistry.h"
#include "kit/KitTypes.h"

namespace QuorvelGameKit::testing {

inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-4f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

inline bool IsFinite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A world with the engine's and the kit's types, ticked at `frameTime` seconds a frame.
class MotionTest : public ::testing::Test {
protected:
    explicit MotionTest(float frameTime = engine::testing::TestContext::kDefaultFrameTime) : context(frameTime) {
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(registry);
        RegisterKitTypes(registry);
    }

    // A component on a new object, set up by `configure` before the object becomes active (so
    // before its creation moment), then activated.
    template <typename T>
    T* Make(std::string_view name, const std::function<void(T&)>& configure = {}) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        if (configure) configure(*component);
        object->SetActive(true);
        return component;
    }

    // Warnings as `quorvel validate` gathers them.
    template <typename T>
    static std::vector<std::string> Warnings(const T& component) {
        std::vector<std::string> warnings;
        component.CollectWarnings(warnings);
        return warnings;
    }

    engine::testing::TestContext context;
};

// The straight curve from 0 at t = 0 to 1 at t = 1.
inline engine::AnimationCurve Ramp() { return engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); }

}  // namespace QuorvelGameKit::testing
