#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TestContext.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit::testing {

inline FloatReference Constant(float value) {
    FloatReference reference;
    reference.FloatValue = value;
    return reference;
}

// A float reference that reads a FloatVariable which is not set.
inline FloatReference UnsetVariable() {
    FloatReference reference;
    reference.Mode = 1;
    return reference;
}

inline std::vector<std::string> WarningsOf(const engine::Component& component) {
    std::vector<std::string> warnings;
    component.CollectWarnings(warnings);
    return warnings;
}

// Quarter-second frames, so a rate of 4 per second is one unit a frame.
class MoverTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    static engine::GameObject* Place(std::string_view name, const engine::Vector3& position) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->position(position);
        return object;
    }
    static engine::Vector3 PositionOf(const engine::GameObject* object) { return object->transform()->position(); }

    engine::testing::TestContext context{kFrame};
};

}  // namespace QuorvelGameKit::testing
