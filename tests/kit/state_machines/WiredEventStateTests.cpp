/*
 * Checks the order in which WiredEventState raises its start and exit events and passes calls to
 * its parallel state. Listeners and a probe write to one shared journal, so the sequence of its
 * lines is the order of the calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StateProbe.h"
#include "TestContext.h"
#include "kit/state_machines/WiredEventState.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;

TEST(WiredEventStateTest, RaisesItsEventsBeforeItsParallelStateIsEnteredOrLeft) {
    engine::testing::TestContext context;
    Journal journal;
    auto* state = MakeState<WiredEventState>("Wired");
    state->ParallelState = MakeProbe("P", journal);
    state->OnStartEvent.AddListener([&journal] { journal.push_back("start event"); });
    state->OnExitEvent.AddListener([&journal] { journal.push_back("exit event"); });
    StateMachine* machine = MakeMachine(state);
    context.Tick();
    // The exit runs in the next Tick, not at the assignment: the probe's exit line carries frame
    // 2, and there is no update line for that frame.
    machine->CurrentState = nullptr;
    context.Tick();
    EXPECT_THAT(journal, ElementsAre("start event", "1 P start", "1 P update", "exit event", "2 P exit"));
}

TEST(WiredEventStateTest, WithoutListenersItOnlyPassesTheCallsOn) {
    engine::testing::TestContext context;
    Journal journal;
    auto* state = MakeState<WiredEventState>("Wired");
    state->ParallelState = MakeProbe("P", journal);
    StateMachine* machine = MakeMachine(state);
    context.Tick();
    machine->CurrentState = nullptr;
    context.Tick();
    // The same lines as with listeners, minus the two events.
    EXPECT_THAT(journal, ElementsAre("1 P start", "1 P update", "2 P exit"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
