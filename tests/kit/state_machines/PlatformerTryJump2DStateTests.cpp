/*
 * Checks when PlatformerTryJump2DState lets a jump start: on the ground, and for 0.2 s, or 10
 * frames, after its ray last found ground. `_deltaGround` follows the latest ray, while `Ground`
 * stays true through that grace time and decides whether a press counts. The ledge tests use the
 * full player with physics; the others move a bare object by hand to control exactly when the
 * ground is lost and found. A press sets the machine's CurrentState in one frame, and the jump
 * state runs from the next.
 */
#include "kit/state_machines/PlatformerTryJump2DState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformerTestScene.h"
#include "TestContext.h"

namespace platformer_testing {
namespace {

using QuorvelGameKit::PlatformerTryJump2DState;

struct LedgeCase {
    const char* name;
    int framesAfterTheLedge;  // between the ray's last hit and the press
    bool jumps;
};

class PlatformerTryJump2DStateLedgeTest : public ::testing::TestWithParam<LedgeCase> {};

// Runs right off the end of the ground at x = 2 with the jump test beside the run, and presses
// the jump some frames after the ground ray first found nothing.
TEST_P(PlatformerTryJump2DStateLedgeTest, JumpPressedJustAfterLeavingALedgeStillStarts) {
    const LedgeCase& c = GetParam();
    engine::testing::TestContext context;
    // The short ground puts the ledge two units from the start: at 4 m/s, or 0.08 units a frame,
    // about 25 frames away.
    Ground(-20.0f, 2.0f);
    Player p = MakePlayer();
    p.character.machine->CurrentState = p.run;
    p.horizontal->Value = 1.0f;
    context.Tick(2);
    ASSERT_TRUE(p.tryJump->Ground);
    int frames = 0;
    // Stops on the first frame whose ray misses; the limit keeps a player that never leaves the
    // ground from looping forever.
    while (p.tryJump->_deltaGround && frames < 200) {
        context.Tick(1);
        ++frames;
    }
    ASSERT_FALSE(p.tryJump->_deltaGround) << "never left the ground";
    EXPECT_GT(p.character.position().x, 2.0f);
    // The frame that reads the press counts too, so one fewer is run here: for 5, four frames pass
    // and the press is read in the fifth. For 1, no frame passes at all.
    context.Tick(c.framesAfterTheLedge - 1);
    EXPECT_EQ(p.tryJump->Ground, c.jumps) << "the ground counts for 0.2 s after it is lost";
    p.jump->Value = 1.0f;
    context.Tick(1);
    EXPECT_EQ(p.character.requested(), c.jumps ? static_cast<State*>(p.rise) : p.run);
    context.Tick(1);
    EXPECT_EQ(p.character.running(), c.jumps ? static_cast<State*>(p.rise) : p.run);
}

// The cases lie on both sides of the 10-frame limit: 9 frames are 0.18 s and still jump, 15 are
// 0.3 s and do not.
INSTANTIATE_TEST_SUITE_P(Presses, PlatformerTryJump2DStateLedgeTest,
                         ::testing::Values(LedgeCase{"AtOnce", 1, true}, LedgeCase{"After0_1s", 5, true},
                                           LedgeCase{"After0_18s", 9, true}, LedgeCase{"After0_3s", 15, false}),
                         [](const ::testing::TestParamInfo<LedgeCase>& info) { return std::string(info.param.name); });

// A jump test on its own object ("Feet", no body), moved by hand over the ground or high above
// it, beside a recording state that the machine runs.
struct Feet {
    GameObject* object = nullptr;
    StateMachine* machine = nullptr;
    ProbeState* partner = nullptr;
    ProbeState* jumpState = nullptr;
    PlatformerTryJump2DState* test = nullptr;
    FloatVariable* input = nullptr;

    // The ray is 0.85 long and the ground's top is at y = 0, so it hits from 0.5 and misses from
    // 5.
    void OnGround(bool on) { object->transform()->position(Vector3(0.0f, on ? 0.5f : 5.0f, 0.0f)); }
};

// Builds the object without any ground, so each test calls Ground() itself. The machine runs
// `partner`, and the jump test is updated only as its parallel state.
Feet MakeFeet() {
    Feet f;
    f.object = GameObject::Create("Feet");
    f.machine = f.object->AddComponent<StateMachine>();
    f.partner = f.object->AddComponent<ProbeState>();
    f.jumpState = f.object->AddComponent<ProbeState>();
    f.test = f.object->AddComponent<PlatformerTryJump2DState>();
    f.input = SharedFloat();
    f.test->_Input = Reads(f.input);
    f.test->RaycastDistance = kRayLength;
    f.test->Mask = GroundMask();
    f.test->JumpState = f.jumpState;
    f.partner->ParallelState = f.test;
    f.machine->CurrentState = f.partner;
    f.OnGround(true);
    return f;
}

TEST(PlatformerTryJump2DStateTest, AnEarlierGraceTimeDoesNotCutALaterOneShort) {
    engine::testing::TestContext context;
    Ground();
    Feet f = MakeFeet();
    context.Tick(2);
    ASSERT_TRUE(f.test->Ground);
    // Counted from here, this grace time would end at frame 10. The second loss comes at frame 8,
    // so an end left pending from the first would clear Ground two frames into the second.
    f.OnGround(false);  // a first grace time starts
    context.Tick(5);
    f.OnGround(true);  // landed again before it is up
    context.Tick(3);
    EXPECT_TRUE(f.test->Ground);
    f.OnGround(false);  // the second one starts 8 frames after the first
    // Frame 16 from the first loss but only 8 from the second, so Ground must still hold, and the
    // press in the next frame is the ninth.
    context.Tick(8);    // the first would have ended by now
    EXPECT_TRUE(f.test->Ground);
    f.input->Value = 1.0f;
    context.Tick(1);
    EXPECT_EQ(f.machine->CurrentState.Get(), f.jumpState);
    f.input->Value = 0.0f;
    // Takes the second grace time to 29 frames, well past its 10. The switch to jumpState is
    // carried out on the way, and Ground must still drop.
    context.Tick(20);
    EXPECT_FALSE(f.test->Ground) << "the second grace time ends in its turn";
}

TEST(PlatformerTryJump2DStateTest, LandingCancelsTheGraceTime) {
    engine::testing::TestContext context;
    Ground();
    Feet f = MakeFeet();
    context.Tick(2);
    f.OnGround(false);
    context.Tick(3);
    f.OnGround(true);
    // The cancelled grace time would have ended around the seventh of these frames. Checking each
    // one catches a brief drop that a later ray hit would cover up again.
    for (int frame = 0; frame < 30; ++frame) {
        context.Tick(1);
        EXPECT_TRUE(f.test->Ground) << "frame " << frame;
    }
}

TEST(PlatformerTryJump2DStateTest, ExitDisarmsTheButtonAndRemembersTheGround) {
    engine::testing::TestContext context;
    Ground();
    Feet f = MakeFeet();
    context.Tick(2);
    // The input has been 0 so far, which arms the button; a press counts only once it is armed.
    ASSERT_TRUE(f.test->IsButtonReady);
    f.input->Value = 1.0f;
    context.Tick(2);  // asked for and carried out: the partner and its jump test are left
    EXPECT_EQ(f.machine->DeltaCurrentState.Get(), f.jumpState);
    // Leaving the partner also exits its parallel state, and that exit is what the next checks
    // look at.
    EXPECT_EQ(f.partner->exits, 1);
    EXPECT_FALSE(f.test->IsButtonReady);
    EXPECT_TRUE(f.test->_deltaGround);
    EXPECT_TRUE(f.test->Ground);
}

TEST(PlatformerTryJump2DStateTest, GraceTimeThatOutlivesTheStateEndsHarmlessly) {
    engine::testing::TestContext context;
    Ground();
    Feet f = MakeFeet();
    context.Tick(2);
    f.OnGround(false);
    context.Tick(1);
    ASSERT_FALSE(f.test->_deltaGround) << "a grace time is running";
    // The pointers in `f` must not be used from here on, so the last check looks the object up by
    // name.
    engine::Object::Destroy(f.object);
    // Runs well past the 10 frames after which the grace time would end, now that its owner is
    // gone.
    context.Tick(30);
    EXPECT_EQ(GameObject::Find("Feet"), nullptr);
}

TEST(PlatformerTryJump2DStateTest, WarnsOfMissingReferencesAndDoesNothingWithoutThem) {
    engine::testing::TestContext context;
    Ground();
    Feet f = MakeFeet();
    f.test->_Input = Unset();
    f.test->JumpState = nullptr;
    f.test->RaycastDistance = 0.0f;
    EXPECT_EQ(Warnings(*f.test), (std::vector<std::string>{"_Input reads a FloatVariable that is not set",
                                                           "RaycastDistance must be above 0: the ground ray never hits",
                                                           "JumpState is not set"}));
    // Restores the ray so that Ground becomes true and only the missing references can hold the
    // jump back.
    f.test->RaycastDistance = kRayLength;
    context.Tick(2);
    // One frame at 0 arms the button before the 1 that follows, so the press is a valid one and
    // only the missing JumpState stops it.
    f.test->_Input = Constant(0.0f);
    context.Tick(1);
    f.test->_Input = Constant(1.0f);
    context.Tick(2);
    EXPECT_TRUE(f.test->Ground);
    EXPECT_EQ(f.machine->DeltaCurrentState.Get(), f.partner) << "a jump with nowhere to go";
}

}  // namespace
}  // namespace platformer_testing
