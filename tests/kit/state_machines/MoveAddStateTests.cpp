/*
 * Checks a state that carries an object along an offset over a fixed time and then hands its
 * machine the next state. The time is the offset's length divided by the speed, here 4 / 2 = 2 s.
 * Once begun, the move no longer depends on the state being current: leaving the state does not
 * stop it, but destroying the state does. The probe states write their starts, updates and exits
 * with the frame number into a shared journal, which shows when each switch takes effect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StateProbe.h"
#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "kit/state_machines/MoveAddState.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Quarter-second frames: a 2 s move ticks in the eight frames after the entry and times out in
// the ninth.
class MoveAddStateTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    // The holder at x = 1 and an offset of 4 give a path from 1 to 5. The mover waits far off at
    // 100, so a path begun from its own place would show up at once.
    MoveAddStateTest() {
        state->transform()->position(Vector3(1, 0, 0));
        mover->transform()->position(Vector3(100, 0, 0));
        state->Object.Constance = mover;
        state->AddValue.Constance = Vector3(4, 0, 0);
        state->Speed.FloatValue = 2.0f;
        state->NextState = next;
    }
    Vector3 MoverAt() const { return mover->transform()->position(); }

    engine::testing::TestContext context{kFrame};
    Journal journal;
    MoveAddState* state = MakeState<MoveAddState>("Holder");
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    Probe* next = MakeProbe("Next", journal);
};

TEST_F(MoveAddStateTest, MovesTheObjectFromTheHoldersPlaceByTheOffsetAndThenSwitches) {
    StateMachine* machine = MakeMachine(state);
    // Frame 1 enters the state and frame 2 brings the first tick: 0.25 s of 2 s is an eighth, so x
    // = 1 + 4 / 8 = 1.5.
    context.Tick(2);
    EXPECT_EQ(state->_startPos, Vector3(1, 0, 0));
    EXPECT_EQ(MoverAt(), Vector3(1.5f, 0, 0)) << "an eighth of the way from the holder, not from the mover";
    context.Tick(7);
    EXPECT_EQ(MoverAt(), Vector3(5, 0, 0));
    EXPECT_EQ(machine->CurrentState, state);
    context.Tick();
    EXPECT_EQ(machine->CurrentState, next) << "the time-out frame";
    context.Tick();
    EXPECT_THAT(journal, ElementsAre("11 Next start"));
}

TEST_F(MoveAddStateTest, LeavingEarlyStopsNeitherTheMoveNorTheFinalSwitch) {
    Probe* elsewhere = MakeProbe("Elsewhere", journal);
    StateMachine* machine = MakeMachine(state);
    context.Tick(2);
    // The machine takes this up in frame 3, while the move goes on. Its time-out in frame 10 sets
    // CurrentState to the next state whatever is current by then, so Elsewhere is exited in frame
    // 11.
    machine->CurrentState = elsewhere;
    context.Tick(7);
    EXPECT_EQ(MoverAt(), Vector3(5, 0, 0));
    context.Tick(2);
    EXPECT_THAT(journal,
                ElementsAre("3 Elsewhere start", "4 Elsewhere update", "5 Elsewhere update", "6 Elsewhere update",
                            "7 Elsewhere update", "8 Elsewhere update", "9 Elsewhere update", "10 Elsewhere update",
                            "11 Elsewhere exit", "11 Next start"));
}

TEST_F(MoveAddStateTest, ANullOffsetSwitchesAtTheFirstTickAndNoSpeedNeverEnds) {
    // A length of 0 gives a duration of 0, so the time-out comes in frame 2 before the mover has
    // been placed even once.
    state->AddValue.Constance = Vector3(0, 0, 0);
    StateMachine* machine = MakeMachine(state);
    context.Tick(2);
    EXPECT_EQ(machine->CurrentState, next);
    EXPECT_EQ(MoverAt(), Vector3(100, 0, 0)) << "no per-frame call before the time-out";

    engine::testing::TestContext still(kFrame);
    auto* stalled = MakeState<MoveAddState>("Holder");
    stalled->AddValue.Constance = Vector3(4, 0, 0);
    stalled->Speed.FloatValue = 0.0f;
    stalled->NextState = MakeProbe("Next", journal);
    StateMachine* stalledMachine = MakeMachine(stalled);
    // Forty quarter-second frames are 10 s, five times what the move takes at the usual speed of
    // 2.
    still.Tick(40);
    EXPECT_EQ(stalledMachine->CurrentState, stalled);
}

TEST_F(MoveAddStateTest, AStateGoneBeforeItsMoveEndsSwitchesNothing) {
    StateMachine* machine = MakeMachine(state);
    context.Tick(2);
    engine::Object::DestroyImmediate(state->gameObject());
    context.Tick(10);
    EXPECT_FALSE(machine->CurrentState) << "the destroyed state reads as empty; no switch came";
    EXPECT_EQ(MoverAt(), Vector3(1.5f, 0, 0));
}

TEST_F(MoveAddStateTest, MissingReferencesWarnAndMoveNothing) {
    EXPECT_THAT(WarningsOf(*state), IsEmpty());
    // Mode 1 makes a reference read its variable instead of its own constant; no variable is
    // assigned here, so the values set in the constructor go unused.
    state->Object.Mode = 1;
    state->Speed.Mode = 1;
    state->NextState = nullptr;
    EXPECT_THAT(
        WarningsOf(*state),
        ElementsAre("Object reads a GameObjectVariable that is not set", "Speed reads a FloatVariable that is not set",
                    "NextState is not set: the machine is left with no state when the move ends"));
    StateMachine* machine = MakeMachine(state);
    context.Tick(12);
    EXPECT_EQ(machine->CurrentState, state) << "no speed to time the move with";
    EXPECT_EQ(MoverAt(), Vector3(100, 0, 0));

    state->Speed.Mode = 0;
    state->NextState = next;
    // The duration is worked out on entry, so the repaired speed counts only after the state is
    // left and entered again. The re-entry and the nine frames up to the time-out fit into the 12
    // ticks below.
    machine->CurrentState = next;
    context.Tick();
    machine->CurrentState = state;
    context.Tick(12);
    EXPECT_EQ(machine->CurrentState, next) << "the move without an object still ends in the switch";
    EXPECT_EQ(MoverAt(), Vector3(100, 0, 0));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
