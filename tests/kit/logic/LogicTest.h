#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/TypeRegistry.h"
#include "kit/KitTypes.h"

namespace QuorvelGameKit::testing {

using Lines = std::vector<std::string>;

inline void RegisterLogicTestTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    RegisterKitTypes(registry);
}

// A world at 0.1 s a frame, with helpers that build objects and watch events.
class LogicTest : public ::testing::Test {
protected:
    LogicTest() { RegisterLogicTestTypes(); }

    // Each raise of `event` writes `line`.
    void Watch(engine::Event<>& event, std::string line) {
        event.AddListener([this, line] { lines.push_back(line); });
    }

    // A component on a new object that is still inactive, so that its settings are in place
    // before its creation moment; activate the object to start it.
    template <typename T>
    T* MakeInactive(std::string_view name = "Logic") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<T>();
    }

    // `count` children named "Child 0", "Child 1", ..., each with the given active flag.
    std::vector<engine::GameObject*> AddChildren(engine::GameObject& parent, int count, bool active) {
        std::vector<engine::GameObject*> children;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* child = engine::GameObject::Create("Child " + std::to_string(i));
            child->transform()->SetParent(parent.transform(), false);
            child->SetActive(active);
            children.push_back(child);
        }
        return children;
    }

    // "1010": which of the objects are active (own flag).
    static std::string ActiveFlags(const std::vector<engine::GameObject*>& objects) {
        std::string flags;
        for (const engine::GameObject* object : objects) flags += object->activeSelf() ? '1' : '0';
        return flags;
    }

    // Declared before the context, so that events raised while the world goes still find it.
    Lines lines;
    engine::testing::TestContext context{0.1f};
};

}  // namespace QuorvelGameKit::testing
