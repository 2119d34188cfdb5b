/*
 * Checks how AxisInputState moves its Value toward an input axis, frame by frame, using a
 * simulated key and a state machine that is ticked by hand. A test sets up the state, enters it
 * through MakeMachine, presses or releases "space" and ticks; a change of key or of CurrentState
 * shows only after the next tick. Sensitive sets the rate toward a held axis and Gravity the rate
 * back to rest, each multiplied by the 0.02 s frame and applied to the distance still left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StateProbe.h"
#include "TestContext.h"
#include "engine/core/DataAsset.h"
#include "kit/state_machines/AxisInputState.h"
#include "kit/variables/FloatVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

// "Jump" (the space key) is one of the standard axes, and it reaches 1 or 0 within one frame.
class AxisInputStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        state->InputName = "Jump";
        state->Sensitive.FloatValue = 10.0f;  // x 0.02 s: a fifth of the way per frame
        state->Gravity.FloatValue = 5.0f;     // a tenth
    }
    // Kept out of SetUp so that a test can change or break settings before the state is entered.
    void Enter() { machine = MakeMachine(state); }

    // Declared first because members are built in this order: the context has to exist when
    // MakeState creates its object.
    engine::testing::TestContext context;
    AxisInputState* state = MakeState<AxisInputState>("Axis");
    StateMachine* machine = nullptr;
};

// Held, each frame covers 10 x 0.02 = 0.2 of the remaining way: 0 to 0.2, then 0.2 + 0.8 x 0.2 =
// 0.36. Released, 5 x 0.02 = 0.1 of the value is lost: 0.36 x 0.9 = 0.324.
TEST_F(AxisInputStateTest, FollowsTheAxisAtSensitiveAndFallsBackAtGravity) {
    Enter();
    In().PressKey("space");
    context.Tick();
    EXPECT_FLOAT_EQ(state->Value.Value(), 0.2f) << "updated in the frame of its entry";
    context.Tick();
    EXPECT_FLOAT_EQ(state->Value.Value(), 0.36f);
    In().ReleaseKey("space");
    context.Tick();
    EXPECT_FLOAT_EQ(state->Value.Value(), 0.324f);
}

TEST_F(AxisInputStateTest, ARateThatCoversTheWholeWayInOneFrameLandsOnTheTarget) {
    const struct {
        bool held;
        float sensitive, gravity;
        float expected;
    } cases[] = {{false, 10.0f, 50.0f, 0.0f}, {false, 10.0f, 1e6f, 0.0f}, {true, 50.0f, 5.0f, 1.0f}};
    for (const auto& c : cases) {
        engine::testing::TestContext caseContext;
        auto* axis = MakeState<AxisInputState>("Axis");
        axis->InputName = "Jump";
        axis->Value.FloatValue = 0.8f;
        axis->Sensitive.FloatValue = c.sensitive;
        axis->Gravity.FloatValue = c.gravity;
        MakeMachine(axis);
        if (c.held) In().PressKey("space");
        caseContext.Tick();
        EXPECT_EQ(axis->Value.Value(), c.expected) << "held " << c.held << ", gravity " << c.gravity;
    }
}

TEST_F(AxisInputStateTest, LeavingResetsTheValueOnlyWhenAsked) {
    for (const bool reset : {true, false}) {
        engine::testing::TestContext caseContext;
        auto* axis = MakeState<AxisInputState>("Axis");
        axis->InputName = "Jump";
        axis->Sensitive.FloatValue = 10.0f;
        axis->ResetValueWhenExit = reset;
        StateMachine* owner = MakeMachine(axis);
        In().PressKey("space");
        caseContext.Tick(2);
        // Leaving takes effect in the next tick, so the value is read after it.
        owner->CurrentState = nullptr;
        caseContext.Tick();
        EXPECT_THAT(axis->Value.Value(), FloatNear(reset ? 0.0f : 0.36f, 1e-6f)) << "reset " << reset;
        // The key is still held, so one stray update would show: 0.36 would become 0.488, and 0
        // would become 0.2.
        caseContext.Tick();
        EXPECT_THAT(axis->Value.Value(), FloatNear(reset ? 0.0f : 0.36f, 1e-6f)) << "no updates after the exit";
    }
}

TEST_F(AxisInputStateTest, WritesASharedVariable) {
    auto* shared = engine::DataAsset::CreateInstance<FloatVariable>();
    // Mode 1 makes the setting use the variable in FloatObject instead of its own FloatValue.
    state->Value.Mode = 1;
    state->Value.FloatObject = shared;
    EXPECT_THAT(WarningsOf(*state), IsEmpty());
    Enter();
    In().PressKey("space");
    context.Tick();
    EXPECT_FLOAT_EQ(shared->Value, 0.2f);
}

TEST_F(AxisInputStateTest, MissingSettingsWarnAndLeaveTheValueAloneButNotTheParallelState) {
    Journal journal;
    state->ParallelState = MakeProbe("P", journal);
    state->InputName.clear();
    // Mode 1 without a FloatObject: Gravity now has nothing to read its rate from.
    state->Gravity.Mode = 1;
    EXPECT_THAT(WarningsOf(*state), ElementsAre("InputName is empty: the state reads no axis",
                                                "Gravity reads a FloatVariable that is not set"));
    state->Value.FloatValue = 0.5f;
    Enter();
    context.Tick();
    EXPECT_EQ(state->Value.Value(), 0.5f);

    // With a name the axis can be read, but at rest it calls for Gravity, so the value must hold
    // instead of falling at some default rate.
    state->InputName = "Jump";
    context.Tick();
    EXPECT_EQ(state->Value.Value(), 0.5f) << "the axis rests, and Gravity cannot be read";
    // The reset on exit now has no place to write to, and the exit must still reach the parallel
    // state.
    state->Value.Mode = 1;  // no variable either
    state->ResetValueWhenExit = true;
    machine->CurrentState = nullptr;
    context.Tick();
    // The number is the frame: the probe starts and updates in the first, updates in the second
    // although the value could not move, and only exits in the third.
    EXPECT_THAT(journal, ElementsAre("1 P start", "1 P update", "2 P update", "3 P exit"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
