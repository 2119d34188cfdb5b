#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "kit/characters/BaseCharacter.h"
#include "kit/characters/CharactersTypes.h"

namespace engine {
inline void PrintTo(const Vector3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

namespace QuorvelGameKit::testing {

using Lines = std::vector<std::string>;

// A fresh world with the character types registered, and characters built inactive so that
// their settings are in place when the activation refills their health.
class CharactersTest : public ::testing::Test {
protected:
    explicit CharactersTest(float frameTime = engine::testing::TestContext::kDefaultFrameTime) : context(frameTime) {
        RegisterCharactersTypes(engine::TypeRegistry::Global());
    }

    template <typename T>
    T* MakeCharacter(float maxHealth, const char* name = "Character") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        T* character = object->AddComponent<T>();
        character->MaxHealth.FloatValue = maxHealth;
        return character;
    }
    static void Activate(BaseCharacter* character) { character->gameObject()->SetActive(true); }

    // Notes every damage and death notification, with whether the character lived at the time.
    void Watch(BaseCharacter* character) {
        auto note = [this, character](const char* what) {
            lines.push_back(std::string(what) + (character->IsAlive() ? " alive" : " dead"));
        };
        character->OnDamageAction += [note] { note("DamageAction"); };
        character->OnDamageEvent.AddListener([note] { note("DamageEvent"); });
        character->OnDieAction += [note] { note("DieAction"); };
        character->OnDieEvent.AddListener([note] { note("DieEvent"); });
    }
    Lines Take() {
        Lines taken;
        taken.swap(lines);
        return taken;
    }

    // A canvas for the floating numbers, and an orthographic main camera looking along +z from
    // z = -10 to place them.
    engine::Camera* MakeScreen() {
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->tag("MainCamera");
        eye->transform()->position(engine::Vector3(0, 0, -10));
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;
        return camera;
    }
    // The floating texts under the canvas.
    std::vector<engine::Text*> Pops() const { return canvas->gameObject()->GetComponentsInChildren<engine::Text>(); }

    static std::vector<std::string> Warnings(const engine::Component& component) {
        std::vector<std::string> warnings;
        component.CollectWarnings(warnings);
        return warnings;
    }

    engine::testing::TestContext context;
    Lines lines;
    engine::Canvas* canvas = nullptr;
};

}  // namespace QuorvelGameKit::testing
