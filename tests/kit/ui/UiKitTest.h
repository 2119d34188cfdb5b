/*
 * Common ground for the UI tests: a world with a canvas, a helper that places images on it, access
 * to the input queue, and readable printing of vectors in failure messages. UiWorld works without
 * a fixture, so a test can build several worlds in turn; UiKitTest wraps it for TEST_F.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kit/ui/UiTypes.h"

namespace engine {
// GoogleTest finds PrintTo by argument-dependent lookup, so these must sit in the vectors' own
// namespace.
inline void PrintTo(const Vector2& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

namespace QuorvelGameKit::testing {

inline engine::InputSystem& In() { return engine::World::Current().GetOrAddSystem<engine::InputSystem>(); }

inline std::string Phase(engine::TouchPhase phase) {
    // A value without a registered name gives a null pointer, shown as "?".
    const std::string* name = engine::EnumInfoOf<engine::TouchPhase>().NameOf(static_cast<int>(phase));
    return name ? *name : std::string("?");
}

// A fresh world with a screen-overlay canvas and the kit's UI types registered (completion
// calls by name need them).
struct UiWorld {
    UiWorld() {
        RegisterUiKitTypes(engine::TypeRegistry::Global());
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }

    // A `size` pixels square image centred on `center`, under the canvas.
    engine::GameObject* MakeUiObject(std::string_view name, engine::Vector2 center, float size = 50.0f) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetParent(canvas->transform(), true);
        // Set after parenting, so the final world position is exactly `center`.
        object->transform()->position(engine::Vector3(center.x, center.y, 0.0f));
        object->AddComponent<engine::Image>()->size = engine::Vector2(size, size);
        return object;
    }

    // Declared first, so the context exists before the constructor body creates the canvas.
    engine::testing::TestContext context;
    engine::Canvas* canvas = nullptr;
};

class UiKitTest : public ::testing::Test, protected UiWorld {};

}  // namespace QuorvelGameKit::testing
