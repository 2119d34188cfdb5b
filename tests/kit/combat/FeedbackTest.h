#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "kit/KitTypes.h"
#include "kit/characters/Enemy.h"
#include "kit/characters/IDamageble.h"
#include "kit/combat/CameraShake.h"

namespace QuorvelGameKit::testing {

// A fresh world with the engine's and the kit's types, and the builders the feedback tests share.
class FeedbackTest : public ::testing::Test {
protected:
    explicit FeedbackTest(float frameTime = engine::testing::TestContext::kDefaultFrameTime) : context(frameTime) {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterKitTypes(engine::TypeRegistry::Global());
    }

    // A character with 10 health on a new inactive object, for components to be added beside it.
    static Enemy* InactiveEnemy(std::string_view name = "Enemy") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        auto* enemy = object->AddComponent<Enemy>();
        enemy->MaxHealth.FloatValue = 10.0f;
        return enemy;
    }
    static void Hurt(Enemy* enemy, float value) { static_cast<IDamageble*>(enemy)->Damage(value); }

    static engine::MeshRenderer* Renderer(std::string_view name, engine::Material* material) {
        auto* renderer = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
        renderer->sharedMaterial(material);
        return renderer;
    }

    // A camera at local (0, 0, 0) under a rig at (10, 5, -3), with x following the elapsed fraction
    // and y fixed at 1.
    static CameraShake* Camera() {
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        rig->transform()->position({10.0f, 5.0f, -3.0f});
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        camera->transform()->SetParent(rig->transform(), false);
        auto* shake = camera->AddComponent<CameraShake>();
        shake->_XCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        shake->_YCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        return shake;
    }

    // Root objects of the active scene with this name.
    static int CountRoots(std::string_view name) {
        int count = 0;
        for (const engine::GameObject* root : engine::World::Current().activeScene()->GetRootGameObjects())
            count += root->name() == name;
        return count;
    }

    // Activates and deactivates the object `times` times, as a pool reusing it does, and leaves it
    // active.
    static void Reuse(engine::GameObject* object, int times) {
        for (int i = 0; i < times; ++i) {
            object->SetActive(true);
            object->SetActive(false);
        }
        object->SetActive(true);
    }

    engine::testing::TestContext context;
};

}  // namespace QuorvelGameKit::testing
