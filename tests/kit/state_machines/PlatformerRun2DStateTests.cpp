/*
 * Runs PlatformerRun2DState inside a real StateMachine on a physics character and checks its
 * velocity, its facing, its switch to idle and its behaviour with references left unset. The tests
 * write the shared input floats, tick whole frames and then read the body, the transform and the
 * machine. A switch takes two frames: the state's request shows in requested() after the first,
 * and running() follows on the next.
 */
#include "kit/state_machines/PlatformerRun2DState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformerTestScene.h"
#include "TestContext.h"

namespace platformer_testing {
namespace {

using QuorvelGameKit::PlatformerRun2DState;

struct MoveCase {
    const char* name;
    float input;
    float scaleX;  // after running with the input, from a start scale of (2, 1, 1)
};

class PlatformerRun2DStateMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PlatformerRun2DStateMoveTest, MovesAtInputTimesSpeedAndFacesTheInput) {
    const MoveCase& c = GetParam();
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer();
    // A start width of 2 shows that turning changes only the sign: input -0.75 must give -2, not
    // -0.75 or -1.
    p.character.object->transform()->localScale(Vector3(2.0f, 1.0f, 1.0f));
    // Replaces the idle state set by MakePlayer; this must happen before the first tick, which
    // starts the machine.
    p.character.machine->CurrentState = p.run;
    p.horizontal->Value = c.input;
    p.jump->Value = 0.0f;
    context.Tick(20);
    ASSERT_EQ(p.character.running(), p.run);
    // With kMoveSpeed 4, input 1 gives 4 m/s and input -0.75 gives -3 m/s.
    EXPECT_NEAR(p.character.body->velocity().x, c.input * Player::kMoveSpeed, 0.1f);
    EXPECT_NEAR(p.character.body->velocity().y, 0.0f, 0.05f) << "the vertical velocity is its own";
    EXPECT_EQ(p.character.object->transform()->localScale(), Vector3(c.scaleX, 1.0f, 1.0f));
    // The machine never runs this raycast state itself; the run state reaches it through
    // GroundCheckState.
    EXPECT_TRUE(p.ground->Hit) << "its ground ray is cast every frame";
    EXPECT_TRUE(p.run->IsButtonReady);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PlatformerRun2DStateMoveTest,
                         ::testing::Values(MoveCase{"Right", 1.0f, 2.0f}, MoveCase{"Left", -0.75f, -2.0f}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(PlatformerRun2DStateTest, StopsFacingAndGoesIdleOnlyInsideTheDeadBand) {
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer();
    p.character.machine->CurrentState = p.run;
    p.horizontal->Value = -1.0f;
    context.Tick(5);
    p.horizontal->Value = 0.5f;  // turns right but keeps running
    context.Tick(5);
    EXPECT_EQ(p.character.requested(), p.run);
    EXPECT_FLOAT_EQ(p.character.object->transform()->localScale().x, 1.0f);
    p.horizontal->Value = 0.0f;
    // This frame only requests idle, so the run state is still the one handling the zero input.
    context.Tick(1);
    EXPECT_EQ(p.character.requested(), p.idle);
    EXPECT_FLOAT_EQ(p.character.object->transform()->localScale().x, 1.0f) << "no input, no turn";
    context.Tick(1);
    EXPECT_EQ(p.character.running(), p.idle);
    EXPECT_FLOAT_EQ(p.character.body->velocity().x, 0.0f);
}

TEST(PlatformerRun2DStateTest, WarnsOfMissingReferencesAndDoesNothingWithoutThem) {
    engine::testing::TestContext context;
    Ground();
    Character character = MakeCharacter();
    auto* run = character.object->AddComponent<PlatformerRun2DState>();
    run->_HorizontalInput = Constant(1.0f);
    run->_MoveSpeed = Unset();
    run->_JumpInput = Unset();
    // The comparison includes the order of the warnings. _HorizontalInput holds a constant, so it
    // is not among them.
    EXPECT_EQ(Warnings(*run),
              (std::vector<std::string>{"GroundCheckState is not set", "_RB is not set",
                                        "_MoveSpeed reads a FloatVariable that is not set", "_IdleState is not set",
                                        "_JumpInput reads a FloatVariable that is not set"}));
    character.machine->CurrentState = run;
    context.Tick(5);
    // With a body present, the unset speed alone must keep the character still.
    run->_RB = character.body;
    context.Tick(5);
    EXPECT_EQ(character.running(), run);
    EXPECT_NEAR(character.body->velocity().x, 0.0f, 1e-4f) << "no speed to move at";
    EXPECT_FALSE(run->IsButtonReady);
}

}  // namespace
}  // namespace platformer_testing
