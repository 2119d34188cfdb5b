/*
 * Loads animation controllers, clips and sprites from asset files on disk and checks both the
 * resulting objects and the errors for bad files. Good assets are fetched through Resources, where
 * asking for the same path must give the same object. One test loads a whole scene and ticks it,
 * so that a controller, its clips and a receiving component work together. The bad assets go
 * through the database directly, because that call returns the list of errors.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "AnimationTest.h"
#include "engine/core/World.h"
#include "engine/rendering/Sprite.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

const std::filesystem::path kContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/animation";

class AnimationContentTest : public AnimationTest {
protected:
    void SetUp() override {
        // The base fixture is set up first; the asset folder is then attached to the context it
        // provides.
        AnimationTest::SetUp();
        context.UseAssets(kContent);
    }
};

TEST_F(AnimationContentTest, AControllerAndItsClipsLoadFromAssetFiles) {
    auto* controller = Resources::Load<AnimatorController>("Controllers/Knight");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetInstanceID(), 7201);
    ASSERT_EQ(controller->parameters.size(), 2u);
    EXPECT_EQ(controller->parameters[0].name, "Dir");
    // Exact comparison is fine here and below, since 0.5, 0.25 and 2 have exact binary forms.
    EXPECT_EQ(controller->parameters[0].defaultFloat, 0.5f);
    ASSERT_EQ(controller->layers.size(), 2u);
    const AnimatorLayer& base = controller->layers[0];
    EXPECT_EQ(base.defaultState, "Run");
    ASSERT_EQ(base.states.size(), 3u);
    EXPECT_EQ(base.states[2].speed, 2.0f);
    // Compares addresses: the clip reached through the controller's handle must be the same object
    // that a direct load returns, not a copy.
    EXPECT_EQ(base.states[1].clip.Get(), Resources::Load<AnimationClip>("Clips/Run")) << "clips are shared assets";

    const AnimationClip* run = base.states[1].clip.Get();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->name(), "Run");
    EXPECT_EQ(run->length, 0.5f);
    EXPECT_TRUE(run->loop);
    ASSERT_EQ(run->events.size(), 2u);
    EXPECT_EQ(run->events[1].time, 0.25f);
    EXPECT_EQ(run->events[1].functionName, "OnStep");
    EXPECT_EQ(run->events[1].stringParameter, "right");
    EXPECT_FALSE(controller->layers[1].states[0].clip) << "a state may have no clip";
}

TEST_F(AnimationContentTest, AClipListsItsSpriteFramesAsSpriteAssets) {
    auto* walk = Resources::Load<AnimationClip>("Clips/Walk");
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->spriteFrames.size(), 2u);
    EXPECT_EQ(walk->spriteFrames[1].time, 0.25f);
    const Sprite* second = walk->spriteFrames[1].sprite.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, Resources::Load<Sprite>("Sprites/StepB")) << "sprites are shared assets";
    // The sprite brings its texture with it. The texture is 4 pixels wide and this sprite starts
    // at x = 2, so its rectangle is an offset into a shared image rather than the whole of it.
    ASSERT_NE(second->texture(), nullptr);
    EXPECT_EQ(second->texture()->width(), 4);
    EXPECT_EQ(second->textureRect().x, 2.0f);
    EXPECT_TRUE(Resources::Load<AnimationClip>("Clips/Run")->spriteFrames.empty());
}

TEST_F(AnimationContentTest, ASceneAnimatorPlaysItsControllerAndCallsTheObjectsComponents) {
    ContentErrors errors;
    // LoadNow loads the scene at once, so its objects can be looked up on the next line without a
    // tick.
    ASSERT_TRUE(World::FindSystem<SceneSystem>()->LoadNow("Knight", LoadSceneMode::Single, errors))
        << JoinErrors(errors);
    GameObject* knight = GameObject::Find("Knight");
    ASSERT_NE(knight, nullptr);
    auto* animator = knight->GetComponent<Animator>();
    auto* receiver = knight->GetComponent<MarkerProbe>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(receiver, nullptr);
    // The component comes from the scene file and cannot know the test's list, so it is connected
    // before the first tick; otherwise the early markers would be lost.
    receiver->calls = &calls;
    EXPECT_EQ(animator->runtimeAnimatorController().Get(), Resources::Load<AnimatorController>("Controllers/Knight"));
    EXPECT_EQ(animator->speed(), 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Blink"));

    // At half speed a 0.5 s pass takes a second: the right step comes after 16 frames.
    context.Tick(32);
    // The last \"left\" belongs to the second pass: the 32nd frame ends the first pass exactly,
    // and the start of the next is reached in that same frame. The normalized time of 1 says the
    // same, one full pass played.
    EXPECT_THAT(Values(), ElementsAre("left", "right", "left"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    const std::vector<AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->name(), "Run");

    animator->Play("Attack");
    context.Tick(16);  // at half speed and state speed 2, 0.5 s of the 0.75 s clip: past the hit at 0.375 s
    // The list was not cleared, so the three calls made during the run come before the hit.
    EXPECT_THAT(Values(), ElementsAre("left", "right", "left", "hit"));
    // The controller's default for the parameter is still in place, since nothing has set it.
    EXPECT_EQ(animator->GetFloat("Dir"), 0.5f);
}

TEST_F(AnimationContentTest, BadControllersAndClipsAreRefusedWithTheirFaults) {
    struct Case {
        const char* path;
        std::vector<std::string> messages;  // one per error, in order
    };
    // Each message starts with the path of the faulty field inside the asset. Sprite frames must
    // strictly ascend and each is compared with the one just before it, even if that one was
    // itself refused: times 0.25, 0.25 and 0.125 give two errors. Bad/BrokenClip shows how errors
    // nest: the fault inside the clip comes first, then the failure to load that clip.
    const Case cases[] = {
        {"Bad/DuplicateState", {"fields.layers[0].states[2].name: 'Run' is already the name of layers[0].states[0]"}},
        {"Bad/UnknownDefault", {"fields.layers[0].defaultState: 'Walk' is not a state of this layer"}},
        {"Bad/NoDefault", {"fields.layers[0].defaultState: expected the name of one of the layer's states"}},
        {"Bad/NoLayers", {"fields.layers: expected at least one layer"}},
        {"Bad/EmptyLayer", {"fields.layers[1].states: expected at least one state"}},
        {"Bad/DuplicateParameter",
         {"fields.parameters[1].name: expected the parameter's name",
          "fields.parameters[2].name: 'Dir' is already the name of parameters[0]"}},
        {"Bad/ZeroLength", {"fields.length: expected a positive number of seconds"}},
        {"Bad/MarkerOutside", {"fields.events[0].time: expected seconds from 0 to the clip's length 0.5"}},
        {"Bad/MarkerOrder",
         {"fields.events[1].time: expected markers in time order: 0.25 s is earlier than events[0] at 0.5 s"}},
        {"Bad/MarkerWithoutFunction", {"fields.events[0].functionName: expected the name of the method to call"}},
        {"Bad/FrameOutside", {"fields.spriteFrames[1].time: expected seconds from 0 to the clip's length 0.5"}},
        {"Bad/FrameOrder",
         {"fields.spriteFrames[1].time: expected sprite frames in ascending time: 0.25 s is not later than "
          "spriteFrames[0] at 0.25 s",
          "fields.spriteFrames[2].time: expected sprite frames in ascending time: 0.125 s is not later than "
          "spriteFrames[1] at 0.25 s"}},
        {"Bad/FrameWithoutSprite", {"fields.spriteFrames[0].sprite: expected the sprite to show"}},
        {"Bad/FrameWrongType", {"fields.spriteFrames[0].sprite: expected a handle to Sprite"}},
        {"Bad/UnknownField", {"fields.looping: no such field"}},
        {"Bad/BrokenClip",
         {"fields.length: expected a positive number of seconds", "cannot load asset 'Bad/ZeroLength'"}},
        {"Bad/WrongClipType", {"fields.layers[0].states[0].clip: expected a handle to AnimationClip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ContentErrors errors;
        EXPECT_EQ(context.assets()->LoadAsset(c.path, errors), nullptr);
        // The counts must match before the loop indexes both lists. A mismatch ends the whole
        // test, not just this case.
        ASSERT_EQ(errors.size(), c.messages.size()) << JoinErrors(errors);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            // Only part of the text has to match, but every error must also carry a line number,
            // counted from 1.
            EXPECT_NE(errors[i].message.find(c.messages[i]), std::string::npos) << errors[i].ToString();
            EXPECT_GT(errors[i].line, 0u) << errors[i].ToString();
        }
        // The last error must point at the requested asset's own file. For a broken clip inside a
        // controller, the earlier error may name another file, which is why the last one is taken.
        const std::string file = std::filesystem::path(errors.back().file).filename().string();
        EXPECT_EQ(file, std::filesystem::path(c.path).filename().string() + ".asset.json");
        // Asking again must also give null, so the failed load has not left a half-built object
        // behind to be handed out later.
        EXPECT_EQ(Resources::Load<Object>(c.path), nullptr) << "refused as a whole";
    }
}

}  // namespace
}  // namespace engine::testing
