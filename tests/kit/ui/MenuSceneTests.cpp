/*
 * Loads the Menu scene into a test world and checks how it answers simulated mouse, key and touch
 * input. Input is queued through In(), a Tick lets the scene handle it, and the outcome is read
 * from label texts and active flags of objects found by name. The one test is a single running
 * sequence: "Options pressed 2 times" holds only because the mouse click came before the Enter
 * key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DemoComponents.h"
#include "TestContext.h"
#include "UiKitTest.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "kit/KitTypes.h"
#include "kit/ui/UiButtonSelectManager.h"

namespace QuorvelGameKit::testing {
namespace {

namespace fs = std::filesystem;
using engine::Vector2;

constexpr Vector2 kOptions{640.0f, 360.0f};
constexpr Vector2 kHold{1040.0f, 460.0f};
constexpr Vector2 kLeftPad{160.0f, 300.0f};
constexpr Vector2 kRightPad{1120.0f, 300.0f};
// Axes fall back to 0 at 3 units a second; in 0.02 s frames a full push needs 17 frames, so 30
// leaves a margin.
constexpr int kFramesToRest = 30;

// The shipped menu scene, driven by mouse, keys and touches as a player would.
class MenuSceneTest : public ::testing::Test {
protected:
    // The types and the asset folder must be in place before the load. A failed ASSERT in SetUp
    // keeps the test body from running on a half-loaded scene.
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterKitTypes(engine::TypeRegistry::Global());
        quorvel::RegisterDemoTypes();
        context.UseAssets(fs::path(QUORVEL_SOURCE_DIR) / "assets");
        engine::ContentErrors errors;
        ASSERT_TRUE(
            engine::World::FindSystem<engine::SceneSystem>()->LoadNow("Menu", engine::LoadSceneMode::Single, errors))
            << engine::JoinErrors(errors);
        context.Tick(10);  // the buttons grow in
    }

    static std::string TextOf(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<engine::Text>()->text : "(no " + std::string(name) + ")";
    }
    // Inactive objects too, which GameObject::Find passes over.
    static engine::GameObject* FindAny(const engine::Transform& at, const std::string& name) {
        // Depth first, the object itself before its children, so the first match wins where names
        // repeat.
        if (at.gameObject()->name() == name) return at.gameObject();
        for (std::size_t i = 0; i < at.childCount(); ++i)
            if (engine::GameObject* found = FindAny(*at.GetChild(i), name)) return found;
        return nullptr;
    }
    // An active object under an inactive parent counts as inactive. A missing name records a
    // failure, so EXPECT_FALSE cannot pass just because the object is absent.
    static bool IsActive(const char* name) {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (engine::GameObject* found = FindAny(*root->transform(), name)) return found->activeInHierarchy();
        ADD_FAILURE() << "no object " << name;
        return false;
    }
    // The wait after the release lets the axis rest, without which the next key would not count as
    // a new push.
    void Key(const char* key) {
        In().PressKey(key);
        context.Tick(2);
        In().ReleaseKey(key);
        context.Tick(kFramesToRest);
    }

    engine::testing::TestContext context;
};

TEST_F(MenuSceneTest, MouseClicksKeysAndTouchesReachTheLabels) {
    In().MoveMouse(kOptions);
    In().PressMouse(0);
    In().ReleaseMouse(0);
    context.Tick(10);
    EXPECT_EQ(TextOf("Options Count"), "Options pressed 1 times");
    EXPECT_EQ(TextOf("Animation Count"), "1 click animations");
    // The click creates this object, named after the button plus " Button Sound".
    EXPECT_NE(engine::GameObject::Find("Options Button Sound"), nullptr);

    // Down from Play to Options, then Enter presses it.
    Key("down");
    auto* menu = engine::GameObject::Find("Menu")->GetComponent<UiButtonSelectManager>();
    EXPECT_EQ(menu->_index, 1);
    EXPECT_EQ(engine::GameObject::Find("Marker")->transform()->position(),
              engine::GameObject::Find("Options")->transform()->position());
    // Enter clicks the selected button and also raises the menu's submit event, so both labels
    // change.
    Key("return");
    EXPECT_EQ(TextOf("Options Count"), "Options pressed 2 times");
    EXPECT_EQ(TextOf("Submit Count"), "Submitted 1 times");
    EXPECT_FALSE(IsActive("Back Notice"));
    Key("escape");
    EXPECT_TRUE(IsActive("Back Notice"));

    // No wait for an animation here: the lamp follows press and release within one frame each.
    In().MoveMouse(kHold);
    In().PressMouse(0);
    context.Tick();
    EXPECT_TRUE(IsActive("Hold Lamp"));
    In().ReleaseMouse(0);
    context.Tick();
    EXPECT_FALSE(IsActive("Hold Lamp"));

    In().TouchBegan(0, kLeftPad);
    context.Tick();
    In().TouchBegan(1, kRightPad);
    context.Tick();
    EXPECT_TRUE(IsActive("Left Pad Lamp"));
    EXPECT_TRUE(IsActive("Right Pad Lamp"));
    // Lifting finger 0 must leave finger 1 holding its own pad.
    In().TouchEnded(0, kLeftPad);
    context.Tick();
    EXPECT_FALSE(IsActive("Left Pad Lamp"));
    EXPECT_TRUE(IsActive("Right Pad Lamp"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
