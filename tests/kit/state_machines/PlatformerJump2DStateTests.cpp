#include "kit/state_machines/PlatformerJump2DState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformerTestScene.h"
#include "TestContext.h"

namespace platformer_testing {
namespace {

using QuorvelGameKit::PlatformerJump2DState;

float Climbed(const Player& p) { return Vector2::Distance(p.rise->_StartPos, p.character.position()); }

TEST(PlatformerJump2DStateTest, HoldsAFadingUpwardSpeedFromTheTakeOff) {
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer();
    p.character.machine->CurrentState = p.rise;
    p.jump->Value = 1.0f;
    context.Tick(1);  // entered before the frame's step, which already lifts it
    EXPECT_EQ(p.rise->_StartPos, Vector2(0.0f, kHalfHeight));
    context.Tick(9);
    const float fade = PlatformerJump2DState::kJumpSpeedFade * kFrame;
    EXPECT_NEAR(p.rise->_deltaJumpSpeed, Player::kJumpSpeed - 10 * fade, 1e-5f);
    // Each step starts from the held speed, which gravity then lowers for that step.
    EXPECT_NEAR(p.character.body->velocity().y, Player::kJumpSpeed - 9 * fade - 9.81f * kFrame, 1e-3f);
    EXPECT_TRUE(p.rise->_Jumping);
    EXPECT_EQ(p.character.requested(), p.rise);
}

TEST(PlatformerJump2DStateTest, EntryDropsTheVerticalVelocityAndKeepsTheSidewaysOne) {
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer(0.0f, 3.0f);
    p.rise->_JumpSpeed = Unset();  // no rise of its own: entry and steering only
    p.rise->_HorizontalInput = Unset();
    p.character.body->velocity(Vector2(2.0f, -4.0f));
    p.character.machine->CurrentState = p.rise;
    context.Tick(1);
    EXPECT_FLOAT_EQ(p.character.body->velocity().x, 2.0f);
    EXPECT_NEAR(p.character.body->velocity().y, -9.81f * kFrame, 1e-4f) << "from 0, one step of gravity";
}

struct WindowCase {
    const char* name;
    float releaseAt;  // the climbed distance at which the input goes to 0; above the window: held
    float endsAt;     // the climbed distance when the fall is asked for
};

class PlatformerJump2DStateWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PlatformerJump2DStateWindowTest, EndsBetweenTheMinimumAndTheMaximumHeight) {
    const WindowCase& c = GetParam();
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer();
    p.character.machine->CurrentState = p.rise;
    p.jump->Value = c.releaseAt <= 0.0f ? 0.0f : 1.0f;
    context.Tick(1);  // entered
    for (int frame = 0; frame < 100 && p.character.requested() == p.rise; ++frame) {
        if (Climbed(p) >= c.releaseAt) p.jump->Value = 0.0f;
        context.Tick(1);
    }
    ASSERT_EQ(p.character.requested(), p.fall);
    // The input is looked at once a frame, after the frame's step: the end comes at most a frame
    // after the release, which itself comes at most a frame after its height.
    const float frameClimb = p.character.body->velocity().y * kFrame;
    EXPECT_GE(Climbed(p), c.endsAt);
    EXPECT_LT(Climbed(p), c.endsAt + 2.0f * frameClimb);
    context.Tick(1);
    EXPECT_EQ(p.character.running(), p.fall);
}

INSTANTIATE_TEST_SUITE_P(Releases, PlatformerJump2DStateWindowTest,
                         ::testing::Values(WindowCase{"Held", 100.0f, Player::kMaxHight},
                                           WindowCase{"ReleasedAtOnce", 0.0f, Player::kMinHight},
                                           WindowCase{"ReleasedBeforeTheMinimum", 0.3f, Player::kMinHight},
                                           WindowCase{"ReleasedInsideTheWindow", 1.2f, 1.2f}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST(PlatformerJump2DStateTest, RiseStoppedByACeilingAfterRisingEndsInTheFall) {
    engine::testing::TestContext context;
    Ground();
    StaticBox("Ceiling", {0.0f, 2.0f + 0.5f}, {4.0f, 1.0f});  // its underside 0.5 above the head
    Player p = MakePlayer();
    p.character.machine->CurrentState = p.rise;
    p.jump->Value = 1.0f;
    EXPECT_LT(p.TickUntilRunning(context, p.fall, 50), 50);
    EXPECT_LT(Climbed(p), Player::kMinHight + 0.05f) << "it never got near the top";
}

// A rise that never gets going waits for the way it covers, here sideways, to end it.
TEST(PlatformerJump2DStateTest, RiseThatNeverRisesEndsOnlyAtTheTop) {
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer();
    p.rise->_JumpSpeed = Constant(0.0f);
    p.character.machine->CurrentState = p.rise;
    p.jump->Value = 0.0f;  // released at once
    context.Tick(50);
    EXPECT_EQ(p.character.requested(), p.rise);
    EXPECT_FALSE(p.rise->_Jumping);
    p.jump->Value = 1.0f;
    p.horizontal->Value = 1.0f;
    const int frames = p.TickUntilRunning(context, p.fall);
    EXPECT_GE(Climbed(p), Player::kMaxHight);
    EXPECT_GT(frames, 20) << "about half a second at 4 m/s";
    EXPECT_LT(frames, 40);
}

TEST(PlatformerJump2DStateTest, WarnsOfMissingReferencesAndDoesNothingWithoutThem) {
    engine::testing::TestContext context;
    Ground();
    Character character = MakeCharacter();
    auto* rise = character.object->AddComponent<PlatformerJump2DState>();
    rise->_MaxHight = Unset();
    EXPECT_EQ(Warnings(*rise),
              (std::vector<std::string>{"_RB is not set", "_MaxHight reads a FloatVariable that is not set",
                                        "FallState is not set"}));
    character.machine->CurrentState = rise;
    rise->_MinHight = Constant(-1.0f);  // released and past the minimum: the fall is due at once
    context.Tick(5);
    EXPECT_EQ(character.running(), rise) << "with no fall state to go to it stays";
    EXPECT_NEAR(character.position().y, kHalfHeight, 0.02f) << "without a body it moves nothing";
}

}  // namespace
}  // namespace platformer_testing
