/*
 * Loads the PlatformerStates scene from the assets folder and plays it with injected keys and
 * mouse clicks, checking the player's moves, the lift and enemy machines, and the door buttons.
 * The fixture registers the types, loads the scene and maps the player's four state components to
 * short names. Frame() then advances one tick and appends to `entered` whenever the running state
 * differs from the last one noted, so a test can compare the whole sequence at its end. Frames
 * advanced through context.Tick directly are not recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneManager.h"
#include "kit/KitTypes.h"
#include "kit/state_machines/PlatformerFall2DState.h"
#include "kit/state_machines/PlatformerIdle2DState.h"
#include "kit/state_machines/PlatformerJump2DState.h"
#include "kit/state_machines/PlatformerRun2DState.h"
#include "kit/state_machines/State.h"
#include "kit/state_machines/StateMachine.h"

namespace QuorvelGameKit::testing {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using ::testing::ElementsAre;

// Positions in the scene are those of the player's centre, so this is subtracted to get the height
// of the feet.
constexpr float kStandHeight = 0.475f;  // the player's centre above what it stands on: half its box
constexpr float kPlatformTop = 2.15f;   // the one-way platform's top
constexpr float kPlatformLeft = -0.5f;  // and its ends
constexpr float kPlatformRight = 3.5f;
// These numbers mirror the scene asset: moving the platform or changing the player's speed or jump
// there means adjusting them here.
constexpr float kTakeOffX = -3.4f;       // where the player jumps, running right, to land on the platform
constexpr float kRestTolerance = 0.05f;  // contact slop of a body at rest

engine::InputSystem& In() { return engine::World::Current().GetOrAddSystem<engine::InputSystem>(); }

// The shipped scene, played through injected keys as a player would.
class PlatformerStatesSceneTest : public ::testing::Test {
protected:
    // Types and the asset root are set up before LoadNow, which needs both. A failed assertion
    // here also keeps the test body from running, so the tests may use `player` unchecked.
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterKitTypes(engine::TypeRegistry::Global());
        context.UseAssets(fs::path(QUORVEL_SOURCE_DIR) / "assets");
        engine::ContentErrors errors;
        ASSERT_TRUE(engine::World::FindSystem<engine::SceneSystem>()->LoadNow("PlatformerStates",
                                                                              engine::LoadSceneMode::Single, errors))
            << engine::JoinErrors(errors);
        player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        machine = player->GetComponent<StateMachine>();
        // States are recognised by component pointer, so this has to follow the scene load.
        names = {{player->GetComponent<PlatformerIdle2DState>(), "Idle"},
                 {player->GetComponent<PlatformerRun2DState>(), "Run"},
                 {player->GetComponent<PlatformerJump2DState>(), "Jump"},
                 {player->GetComponent<PlatformerFall2DState>(), "Fall"}};
    }

    engine::Vector3 position() const { return player->transform()->position(); }
    std::string running() const {
        for (const auto& [state, name] : names)
            if (machine->DeltaCurrentState.Get() == state) return name;
        // A state outside the four is still recorded under this name and so breaks an exact match
        // on `entered`.
        return "(other)";
    }
    // One frame, noting each state the player's machine enters.
    void Frame() {
        context.Tick(1);
        const std::string now = running();
        // Repeats collapse: frames in Idle, Idle, Run leave "Idle", "Run". The state is sampled
        // after the tick, so one entered and left within a single frame would not be seen.
        if (entered.empty() || entered.back() != now) entered.push_back(now);
    }
    // Frames until `done` holds, at most `limit`; whether it held.
    template <typename Done>
    bool FramesUntil(Done done, int limit) {
        // The condition is tested before each frame, so one that already holds costs no frame. It
        // is evaluated once more for the result, so a predicate with side effects must bear being
        // called twice without a frame between.
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }
    bool FramesUntilRunning(const char* state, int limit) {
        return FramesUntil([&] { return running() == state; }, limit);
    }
    std::string animation() const {
        return std::string(player->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name());
    }

    engine::testing::TestContext context;
    GameObject* player = nullptr;
    StateMachine* machine = nullptr;
    std::vector<std::pair<const State*, std::string>> names;
    std::vector<std::string> entered;
};

TEST_F(PlatformerStatesSceneTest, RunJumpOntoAOneWayPlatformDropThroughAndLand) {
    // Lets the player settle on the ground before the first height is read.
    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_EQ(running(), "Idle");
    EXPECT_NEAR(position().y, kStandHeight, kRestTolerance);

    // Stays pressed through the run, the jump and the landing, which is why the landing leads to
    // Run and not to Idle.
    In().PressKey("right");
    ASSERT_TRUE(FramesUntil([&] { return position().x >= kTakeOffX; }, 200));
    EXPECT_EQ(animation(), "Run");
    In().PressKey("space");
    ASSERT_TRUE(FramesUntilRunning("Jump", 10));
    // Gives the state that plays the animation beside the jump one more frame before the animator
    // is read.
    Frame();
    EXPECT_EQ(animation(), "Jump") << "the jump state's parallel wired-event state plays it";
    ASSERT_TRUE(FramesUntilRunning("Fall", 100));
    // Space is held until the fall has begun, so letting go of it cannot be what ended the rise.
    In().ReleaseKey("space");
    Frame();
    EXPECT_EQ(animation(), "Fall");
    // Up through the platform from below: the feet clear its top before the player comes down on it.
    float highest = position().y;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // Sampling inside the predicate catches the height after every frame, and taking the
            // maximum makes the extra call harmless.
            highest = std::max(highest, position().y);
            return running() == "Run";
        },
        150));
    // The feet must pass 2.15, which means the centre rises above 2.625.
    EXPECT_GT(highest - kStandHeight, kPlatformTop);
    // Landing with the run key held runs on; letting go stands still on the platform.
    In().ReleaseKey("right");
    ASSERT_TRUE(FramesUntilRunning("Idle", 60));
    for (int i = 0; i < 30; ++i) Frame();
    const engine::Vector3 onPlatform = position();
    // Resting on the platform puts the centre at 2.15 + 0.475 = 2.625, against 0.475 on the
    // ground.
    EXPECT_NEAR(onPlatform.y, kPlatformTop + kStandHeight, kRestTolerance);
    EXPECT_GT(onPlatform.x, kPlatformLeft);
    EXPECT_LT(onPlatform.x, kPlatformRight);

    // Down drops through the platform to the ground below, straight down.
    In().PressKey("down");
    // The key is down for two frames only; the rest of the drop has to go on without it.
    Frame();
    Frame();
    In().ReleaseKey("down");
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_NEAR(position().y, kStandHeight, kRestTolerance);
    EXPECT_NEAR(position().x, onPlatform.x, 0.05f);
    EXPECT_EQ(animation(), "Idle");
    // The drop adds no entry: the machine stays in Idle from the platform down to the ground, so a
    // second "Fall" here would be a change in behaviour.
    EXPECT_THAT(entered, ElementsAre("Idle", "Run", "Jump", "Fall", "Run", "Idle"));
}

// Counterpart of the drop above: on solid ground the key is held for 30 frames, far longer than
// the two that let the player through the platform, and neither height nor state may change.
TEST_F(PlatformerStatesSceneTest, HoldingDownWithoutAPlatformUnderfootChangesNothing) {
    for (int i = 0; i < 20; ++i) Frame();
    const engine::Vector3 before = position();
    In().PressKey("down");
    for (int i = 0; i < 30; ++i) Frame();
    In().ReleaseKey("down");
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(position().y, before.y, kRestTolerance);
    EXPECT_THAT(entered, ElementsAre("Idle"));
}

TEST_F(PlatformerStatesSceneTest, TheOtherMachinesRunOnTheirOwn) {
    GameObject* lift = GameObject::Find("Lift");
    GameObject* cog = GameObject::Find("Lift Cog");
    auto* enemy = GameObject::Find("Enemy")->GetComponent<StateMachine>();
    const float liftStart = lift->transform()->position().y;
    float liftHighest = liftStart;
    std::set<std::string> enemyStates;
    // At 0.02 s a frame this is 12 s, while the lift's climb of 3 units at 1 unit a second takes
    // about 150 frames, leaving ample time for the way down.
    for (int i = 0; i < 600; ++i) {
        context.Tick(1);
        liftHighest = std::max(liftHighest, lift->transform()->position().y);
        // The object's name identifies the state, and a machine that has no state at the moment is
        // skipped.
        if (State* state = enemy->DeltaCurrentState.Get()) enemyStates.insert(state->gameObject()->name());
    }
    // Three units up at one unit a second, then back down.
    EXPECT_NEAR(liftHighest - liftStart, 3.0f, 0.05f);
    EXPECT_LT(lift->transform()->position().y, liftHighest);
    EXPECT_NE(cog->transform()->rotation(), engine::Quaternion::identity());
    // A superset check leaves room for other enemy states and says nothing about their order.
    EXPECT_THAT(enemyStates, ::testing::IsSupersetOf({"Enemy Rest", "Enemy Leap Done", "Enemy Follow"}));
    EXPECT_TRUE(context.log().Contains("Idle"));
    EXPECT_TRUE(context.log().Contains("Walk"));
}

TEST_F(PlatformerStatesSceneTest, TheButtonsOpenAndCloseTheDoor) {
    // Mouse positions that must lie on the two buttons as the scene places them.
    constexpr engine::Vector2 kOpen{1140.0f, 670.0f};
    constexpr engine::Vector2 kClose{1140.0f, 600.0f};
    context.Tick(2);
    GameObject* panel = GameObject::Find("Door Panel");
    ASSERT_NE(panel, nullptr);
    // Press and release are both injected before the next tick, so the click has to register
    // within one frame. The second frame lets a switch requested in the first be carried out
    // before the panel is checked.
    const auto click = [&](engine::Vector2 at) {
        In().MoveMouse(at);
        In().PressMouse(0);
        In().ReleaseMouse(0);
        context.Tick(2);
    };
    click(kOpen);
    EXPECT_FALSE(panel->activeSelf());
    click(kOpen);  // already open: the closed state's next state is entered again
    EXPECT_FALSE(panel->activeSelf());
    click(kClose);
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
