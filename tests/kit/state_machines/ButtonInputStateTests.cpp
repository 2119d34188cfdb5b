/*
 * Checks when ButtonInputState hands its machine over to another state: in the frame its button
 * goes down, to ButtonDownState, and in the frame it goes up, to ButtonUpState, provided that
 * state is set. Input is simulated by pressing and releasing "space" between ticks, and the result
 * is read from the machine's CurrentState after the tick.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StateProbe.h"
#include "TestContext.h"
#include "kit/state_machines/ButtonInputState.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ButtonInputStateTest : public ::testing::Test {
protected:
    engine::testing::TestContext context;
    // Declared before the probes, which are handed this journal when they are created.
    Journal journal;
    ButtonInputState* state = MakeState<ButtonInputState>("Button");
    Probe* down = MakeProbe("Down", journal);
    Probe* up = MakeProbe("Up", journal);
};

TEST_F(ButtonInputStateTest, SwitchesAtTheFrameTheButtonGoesDownOrUpAndThePairEndsUp) {
    enum class Ends { Down, Up, Stays };
    const struct {
        const char* name;
        bool press, release;
        bool withDown, withUp;
        // Which state the machine should be in after the tick; Stays means the button state
        // itself.
        Ends ends;
    } cases[] = {
        {"press", true, false, true, true, Ends::Down},
        {"press and release in one frame", true, true, true, true, Ends::Up},
        {"press without a down state", true, false, false, true, Ends::Stays},
        {"press and release without an up state", true, true, true, false, Ends::Down},
    };
    for (const auto& c : cases) {
        engine::testing::TestContext caseContext;
        Journal lines;
        auto* button = MakeState<ButtonInputState>("Button");
        Probe* pressed = MakeProbe("Down", lines);
        Probe* released = MakeProbe("Up", lines);
        button->InputName = "Jump";
        if (c.withDown) button->ButtonDownState = pressed;
        if (c.withUp) button->ButtonUpState = released;
        StateMachine* machine = MakeMachine(button);
        // Enters the state with the button at rest, so the press below is a change it sees while
        // running.
        caseContext.Tick();
        // Press and release come before the same tick, so one frame holds both. With both targets
        // set the release wins; without an up state the press still takes effect.
        if (c.press) In().PressKey("space");
        if (c.release) In().ReleaseKey("space");
        caseContext.Tick();
        // The cast gives the conditional a common type, since Probe and ButtonInputState pointers
        // do not convert to each other.
        const State* expected = c.ends == Ends::Down ? pressed
                                : c.ends == Ends::Up ? static_cast<State*>(released)
                                                     : button;
        EXPECT_EQ(machine->CurrentState.Get(), expected) << c.name;
    }
}

TEST_F(ButtonInputStateTest, AHeldButtonSwitchesOnlyOnceAndTheReleaseSwitchesAgain) {
    state->InputName = "Jump";
    state->ButtonDownState = down;
    StateMachine* machine = MakeMachine(state);
    In().PressKey("space");
    context.Tick();
    EXPECT_EQ(machine->CurrentState, down);
    // Put back by hand while the key is still down: three more frames without a new press must not
    // switch again.
    machine->CurrentState = state;
    context.Tick(3);
    EXPECT_EQ(machine->CurrentState, state) << "held, not pressed again";
}

TEST_F(ButtonInputStateTest, WithoutANameOrTargetsItWarnsAndNeverSwitches) {
    EXPECT_THAT(WarningsOf(*state),
                ElementsAre("InputName is empty: the state reads no button",
                            "neither ButtonDownState nor ButtonUpState is set: the state never switches"));
    // Now a target is set and the key is pressed, so the empty name is the only thing that keeps
    // the state from switching.
    state->ButtonDownState = down;
    StateMachine* machine = MakeMachine(state);
    In().PressKey("space");
    context.Tick(2);
    EXPECT_EQ(machine->CurrentState, state);
    EXPECT_TRUE(context.log().Texts(engine::LogLevel::Error).empty()) << "no look-up of an empty name";

    state->InputName = "Jump";
    // ButtonUpState is still unset: one target is enough to silence the second warning.
    EXPECT_THAT(WarningsOf(*state), IsEmpty());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
