/*
 * Checks the falling state of a platformer character: it steers by the horizontal input, looks for
 * ground with a ray, and on landing picks run or idle by that same input. The tests drive a player
 * or a bare character through real physics steps and read back the body, the Ground flag and the
 * machine. A state asked for in one frame runs in the next, which is why the tests count frames
 * until a state is running.
 */
#include "kit/state_machines/PlatformerFall2DState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformerTestScene.h"
#include "TestContext.h"

namespace platformer_testing {
namespace {

using QuorvelGameKit::PlatformerFall2DState;

// One input with the state it should lead to on landing. The 0.3 case matters: idle ignores inputs
// up to 0.5, yet a landing with 0.3 already goes to run.
struct LandingCase {
    const char* name;
    float input;
    bool toRun;
};

class PlatformerFall2DStateLandingTest : public ::testing::TestWithParam<LandingCase> {};

TEST_P(PlatformerFall2DStateLandingTest, SteersWhileFallingAndLandsInRunOrIdle) {
    const LandingCase& c = GetParam();
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer(0.0f, 2.0f);
    // Set before the first tick, fall is entered in frame 1, so the ten ticks below hold ten
    // steered steps.
    p.character.machine->CurrentState = p.fall;
    p.horizontal->Value = c.input;
    context.Tick(10);
    EXPECT_FALSE(p.fall->Ground);
    EXPECT_EQ(p.character.requested(), p.fall);
    // Steered at every step (ten of them), stopped sideways after each.
    EXPECT_NEAR(p.character.position().x, c.input * Player::kMoveSpeed * 10 * kFrame, 1e-3f);
    EXPECT_FLOAT_EQ(p.character.body->velocity().x, 0.0f);

    // The two states have different pointer types, and the cast to their common base is what lets
    // the conditional compile.
    State* landing = c.toRun ? static_cast<State*>(p.run) : p.idle;
    const int frames = p.TickUntilRunning(context, landing, 100);
    EXPECT_LT(frames, 100);
    EXPECT_TRUE(p.fall->Ground);
    context.Tick(10);
    EXPECT_NEAR(p.character.position().y, kHalfHeight, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PlatformerFall2DStateLandingTest,
                         ::testing::Values(LandingCase{"Still", 0.0f, false}, LandingCase{"Right", 0.3f, true},
                                           LandingCase{"Left", -1.0f, true}),
                         [](const ::testing::TestParamInfo<LandingCase>& info) {
                             // The name becomes the suffix of the test's name, so googletest needs
                             // it unique, not empty and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// A jump from idle up through a one-way platform (top at y = 1.5) comes down on it: the fall's ray
// finds its top and the character stands there.
TEST(PlatformerFall2DStateTest, LandsOnAOneWayPlatformItJumpedUpThrough) {
    engine::testing::TestContext context;
    Ground();
    // Centred at 1.4 and 0.2 high, the box reaches from 1.3 to 1.5.
    StaticBox("Platform", {0.0f, 1.4f}, {4.0f, 0.2f})->oneWay = true;
    Player p = MakePlayer();
    context.Tick(2);
    // The two ticks before this saw the jump input at 0, which idle requires before it accepts a
    // press.
    p.jump->Value = 1.0f;
    EXPECT_EQ(p.TickUntilRunning(context, p.rise), 2);
    EXPECT_LT(p.TickUntilRunning(context, p.fall), 40);
    EXPECT_GT(p.character.position().y - kHalfHeight, 1.5f) << "above the platform when the rise ends";
    EXPECT_LT(p.TickUntilRunning(context, p.idle), 120) << "it goes on rising for a while, then comes down";
    context.Tick(20);
    EXPECT_EQ(p.character.running(), p.idle);
    EXPECT_NEAR(p.character.position().y, 1.5f + kHalfHeight, 0.05f);
}

TEST(PlatformerFall2DStateTest, FacesTheInputWhileFalling) {
    engine::testing::TestContext context;
    Ground();
    Player p = MakePlayer(0.0f, 2.0f);
    p.character.machine->CurrentState = p.fall;
    p.horizontal->Value = -0.2f;
    context.Tick(2);
    // Facing is a mirrored x scale; its size stays 1 rather than following the input's 0.2.
    EXPECT_EQ(p.character.object->transform()->localScale(), Vector3(-1.0f, 1.0f, 1.0f));
}

TEST(PlatformerFall2DStateTest, WarnsOfMissingReferencesAndDoesNothingWithoutThem) {
    engine::testing::TestContext context;
    Ground();
    Character character = MakeCharacter(0.0f, 1.0f);
    auto* fall = character.object->AddComponent<PlatformerFall2DState>();
    fall->_HorizontalInput = Unset();
    EXPECT_EQ(Warnings(*fall),
              (std::vector<std::string>{"RaycastDistance must be above 0: the ground ray never hits",
                                        "Mask holds no layer: the ground ray never hits", "_RB is not set",
                                        "_HorizontalInput reads a FloatVariable that is not set",
                                        "_RunState is not set", "_IdleState is not set"}));
    character.machine->CurrentState = fall;
    // With ray, mask and body supplied the fall can find the ground, while the input stays unset
    // so that it cannot choose where to go.
    fall->RaycastDistance = kRayLength;
    fall->Mask = GroundMask();
    fall->_RB = character.body;
    context.Tick(60);
    EXPECT_TRUE(fall->Ground);
    EXPECT_EQ(character.running(), fall) << "landed with no input to choose by and nowhere to go";
    // An input of 0 now selects idle, but _IdleState is still unset, and the machine must keep
    // fall rather than be left with no state.
    fall->_HorizontalInput = Constant(0.0f);
    context.Tick(2);
    EXPECT_EQ(character.running(), fall);
}

}  // namespace
}  // namespace platformer_testing
