/*
 * Checks the standing state of a platformer character, then the whole cycle of idle, run, jump,
 * fall and landing. Idle stops sideways motion on entry, and from then on leaves for run or jump
 * only while its ground ray hits. A jump also needs the button to have been seen released first,
 * which IsButtonReady remembers between frames. The tests change the input variables between ticks
 * and tell the state asked for from the state running, since the machine carries out a request one
 * frame later.
 */
#include "kit/state_machines/PlatformerIdle2DState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlatformerTestScene.h"
#include "TestContext.h"

namespace platformer_testing {
namespace {

using QuorvelGameKit::PlatformerIdle2DState;

TEST(PlatformerIdle2DStateTest, EntryStopsTheBodySidewaysAndKeepsItsFall) {
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer(0.0f, 2.0f);
    // The sideways 3 must vanish and the downward 1 must survive. Had the entry cleared the whole
    // velocity, one step of gravity would leave only about -0.2 and the second check would fail.
    p.character.body->velocity(Vector2(3.0f, -1.0f));
    context.Tick(1);  // enters idle before the step
    EXPECT_FLOAT_EQ(p.character.body->velocity().x, 0.0f);
    EXPECT_LT(p.character.body->velocity().y, -1.0f) << "gravity acted on the kept vertical velocity";
}

// One horizontal input and whether idle gives way to run. The band's edges belong to it: 0.5 and
// -0.5 stay idle, 0.51 runs.
struct RunCase {
    const char* name;
    float input;
    bool runs;
};

class PlatformerIdle2DStateRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(PlatformerIdle2DStateRunTest, RunsOnTheGroundOnceTheInputLeavesTheDeadBand) {
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer();
    context.Tick(2);  // idle entered, its ray cast
    ASSERT_EQ(p.character.running(), p.idle);
    p.horizontal->Value = GetParam().input;
    context.Tick(1);
    // Ten more frames make sure that no switch comes late; a single frame could not tell a refusal
    // from a delay.
    if (!GetParam().runs) {
        context.Tick(10);
        EXPECT_EQ(p.character.running(), p.idle);
        return;
    }
    EXPECT_EQ(p.character.requested(), p.run) << "asked for in the frame that saw the input";
    EXPECT_EQ(p.character.running(), p.idle) << "and carried out one frame later";
    context.Tick(1);
    EXPECT_EQ(p.character.running(), p.run);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PlatformerIdle2DStateRunTest,
                         ::testing::Values(RunCase{"Still", 0.0f, false}, RunCase{"OnTheBand", 0.5f, false},
                                           RunCase{"OnTheBandLeft", -0.5f, false}, RunCase{"Right", 0.51f, true},
                                           RunCase{"Left", -1.0f, true}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(PlatformerIdle2DStateTest, NeitherRunsNorJumpsWithoutGroundUnderIt) {
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer(0.0f, 20.0f);
    p.horizontal->Value = 1.0f;
    // The jump input is still 0 in this frame, which arms the button. The press that follows is
    // therefore valid, and only the absence of ground holds it back.
    context.Tick(1);
    p.jump->Value = 1.0f;
    // Twenty frames are 0.4 s, in which the body falls less than one unit of its 20, so the ray
    // stays clear of the ground throughout.
    context.Tick(20);
    EXPECT_EQ(p.character.requested(), p.idle);
    EXPECT_TRUE(p.idle->IsButtonReady) << "the button is armed all the same";
}

TEST(PlatformerIdle2DStateTest, JumpsOnlyWhenTheButtonIsPressedAfterBeingReleased) {
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer();
    // IsButtonReady works as a latch: an input of 0 sets it, and a press at 1 uses it up by asking
    // for the jump. Held at 1 from the first frame, the input never sets it, so nothing happens.
    p.jump->Value = 1.0f;  // held from the start
    context.Tick(10);
    EXPECT_EQ(p.character.requested(), p.idle);
    EXPECT_FALSE(p.idle->IsButtonReady);
    p.jump->Value = 0.5f;  // neither released nor pressed
    context.Tick(1);
    EXPECT_FALSE(p.idle->IsButtonReady);
    p.jump->Value = 0.0f;
    context.Tick(1);
    EXPECT_TRUE(p.idle->IsButtonReady);
    p.jump->Value = 1.0f;
    context.Tick(1);
    EXPECT_EQ(p.character.requested(), p.rise);
    EXPECT_FALSE(p.idle->IsButtonReady);
    context.Tick(1);
    EXPECT_EQ(p.character.running(), p.rise);
}

// The whole composition through the machine's one-frame delays: idle, run, a jump pressed while
// running, the rise, the fall and the landing, with the jump held through the landing.
TEST(PlatformerIdle2DStateTest, PlayerRunsJumpsFallsAndLandsBackInIdle) {
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer();
    context.Tick(2);
    ASSERT_EQ(p.character.running(), p.idle);
    ASSERT_TRUE(p.idle->IsButtonReady);

    // The first tick sees the input and asks for run, the second one starts it, hence a count of
    // 2.
    p.horizontal->Value = 1.0f;
    EXPECT_EQ(p.TickUntilRunning(context, p.run), 2);
    context.Tick(10);
    EXPECT_NEAR(p.character.body->velocity().x, Player::kMoveSpeed, 0.1f) << "less what the ground's friction took";
    // Ten frames of 0.02 s at 4 m/s cover about 0.8, so 0.5 leaves room for what friction takes.
    EXPECT_GT(p.character.position().x, 0.5f);

    p.jump->Value = 1.0f;
    EXPECT_EQ(p.TickUntilRunning(context, p.rise), 2) << "the run's parallel jump test asked for the jump";
    const float takeOff = p.character.position().y;
    context.Tick(2);
    EXPECT_TRUE(p.rise->_Jumping);
    EXPECT_GT(p.character.body->velocity().y, 5.0f);
    EXPECT_NEAR(p.character.body->velocity().x, Player::kMoveSpeed, 1e-4f) << "steered while rising";

    // Held, the rise ends where the way climbed from the take-off (sideways included) reaches the
    // top of the window.
    int risingFrames = 0;
    // The request is tested before each tick, and the limit of 100 turns a rise that never ends
    // into a failed check instead of a hang.
    for (; p.character.requested() != p.fall && risingFrames < 100; ++risingFrames) context.Tick(1);
    // The climbed way is looked at once a frame, so the rise may overshoot the top by up to a
    // frame's travel; the tolerance covers that.
    EXPECT_NEAR(Vector2::Distance(p.rise->_StartPos, p.character.position()), Player::kMaxHight, 0.15f);
    EXPECT_GT(p.character.position().y - takeOff, 1.0f);
    EXPECT_GT(risingFrames, 10);
    context.Tick(1);
    EXPECT_EQ(p.character.running(), p.fall);

    // Letting go of the direction in the air makes the landing choose idle; with the input still
    // at 1 it would choose run.
    p.horizontal->Value = 0.0f;
    EXPECT_LT(p.TickUntilRunning(context, p.idle), 100) << "landed without input";
    context.Tick(30);
    EXPECT_NEAR(p.character.position().y, kHalfHeight, 0.05f);
    EXPECT_EQ(p.character.requested(), p.idle) << "the jump held through the landing does not start again";
    EXPECT_FLOAT_EQ(p.character.body->velocity().x, 0.0f);

    // One frame at 0 is enough to arm the button again, and the press in the next frame then asks
    // for the jump.
    p.jump->Value = 0.0f;
    context.Tick(1);
    p.jump->Value = 1.0f;
    context.Tick(1);
    EXPECT_EQ(p.character.requested(), p.rise) << "released and pressed again, it jumps from idle";
}

TEST(PlatformerIdle2DStateTest, WarnsOfMissingReferencesAndDoesNothingWithoutThem) {
    engine::testing::TestContext context;
    Ground();
    Character character = MakeCharacter();
    auto* idle = character.object->AddComponent<PlatformerIdle2DState>();
    idle->_HorizontalInput = Unset();
    idle->_JumpInput = Unset();
    EXPECT_EQ(Warnings(*idle), (std::vector<std::string>{
                                   "RB is not set", "GroundCheckState is not set",
                                   "_HorizontalInput reads a FloatVariable that is not set", "_RunState is not set",
                                   "_JumpInput reads a FloatVariable that is not set", "_JumpState is not set"}));
    character.machine->CurrentState = idle;
    context.Tick(10);
    EXPECT_EQ(character.running(), idle);

    // Set inputs and ground but no next states: the tests hold, and the machine stays.
    auto* ray = character.object->AddComponent<QuorvelGameKit::Raycast2DState>();
    ray->RaycastDistance = kRayLength;
    ray->Mask = GroundMask();
    idle->GroundCheckState = ray;
    // An input of 1 lies outside the dead band, so on the ground idle would go to run if _RunState
    // were set.
    idle->_HorizontalInput = Constant(1.0f);
    idle->_JumpInput = Constant(0.0f);
    context.Tick(3);
    // The hit has to be confirmed, or the machine staying in idle could simply mean that no ground
    // was found.
    EXPECT_TRUE(ray->Hit);
    EXPECT_EQ(character.requested(), idle);
}

}  // namespace
}  // namespace platformer_testing
