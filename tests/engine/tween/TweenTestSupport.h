/*
 * Gives the tween tests a component that counts calls arriving through a reflected method name, a
 * shortcut for placing an object, and two vector comparisons, one exact and one with a tolerance.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestContext.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace engine::tween::testing {

// Counts the completion calls it receives by name; `then` runs inside the call.
class CompletionReceiver : public Behaviour {
public:
    int calls = 0;
    std::function<void()> then;

    void _onComplete() {
        // Counted before `then` runs, so a callback that reads `calls` finds the current call
        // included.
        ++calls;
        if (then) then();
    }
    void Reflect(Reflector& r) { r.Method("_onComplete", &CompletionReceiver::_onComplete); }

    // Registers the type before adding it, so a test needs no setup of its own. The registration
    // runs on every call, with the same type and name.
    static CompletionReceiver* AddTo(GameObject* object) {
        TypeRegistry::Global().RegisterComponent<CompletionReceiver>("TweenCompletionReceiver");
        return object->AddComponent<CompletionReceiver>();
    }
};

inline GameObject* MakeAt(const std::string& name, const Vector3& position) {
    GameObject* object = GameObject::Create(name);
    object->transform()->position(position);
    return object;
}

// The end values are written, not computed: they match to the last bit.
inline void ExpectExactly(const Vector3& actual, const Vector3& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// The tolerance is absolute and applies to each component alone: by default 1.00005 passes against
// 1, while 1.001 fails.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::tween::testing
