/*
 * Checks a state machine that switches inside the very call asking for it, without waiting for a
 * frame. The fixture puts two states and a machine on separate objects, and listeners on the
 * states' enter and exit events append to one shared list, so a test compares that list with the
 * exact order of events. A start state is assigned to CurrentState before the first tick; later
 * switches go through _CallState on the machine or _CallNextState on a state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateProbe.h"
#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"
#include "kit/state_machines/LegacyState.h"
#include "kit/state_machines/LegacyStateMachine.h"
#include "kit/state_machines/StateMachinesTypes.h"
#include "kit/timing/TimingTypes.h"
#include "kit/timing/WaitTimer.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LegacyStateMachineTest : public ::testing::Test {
protected:
    // The listeners capture the bare name pointer and this fixture, so pass a string literal or
    // another string that outlives the events.
    LegacyState* MakeLegacyState(const char* name) {
        auto* state = engine::GameObject::Create(name)->AddComponent<LegacyState>();
        state->OnStateEnter.AddListener([this, name] { events.push_back(std::string(name) + " enter"); });
        state->OnStateExit.AddListener([this, name] { events.push_back(std::string(name) + " exit"); });
        return state;
    }

    // Members are built in the order written, so the context exists before the initializers below
    // create game objects, and it is destroyed after the other members.
    engine::testing::TestContext context;
    std::vector<std::string> events;
    LegacyState* a = MakeLegacyState("A");
    LegacyState* b = MakeLegacyState("B");
    LegacyStateMachine* machine = engine::GameObject::Create("Machine")->AddComponent<LegacyStateMachine>();
};

TEST_F(LegacyStateMachineTest, EntersItsStartStateBeforeItsFirstFrameAndSwitchesOnlyWhenCalled) {
    machine->CurrentState = a;
    context.Tick(3);
    EXPECT_THAT(events, ElementsAre("A enter"));
    EXPECT_EQ(a->_stateMachine, machine);
    EXPECT_FALSE(b->_stateMachine) << "a state knows its machine from its first entry on";

    machine->_CallState(b);
    EXPECT_THAT(events, ElementsAre("A enter", "A exit", "B enter")) << "at once, exit first";
    EXPECT_EQ(machine->CurrentState, b);
    // Calling the current state again adds an enter but no exit, so listeners cannot count on the
    // two events coming in pairs.
    machine->_CallState(b);
    EXPECT_THAT(events, ElementsAre("A enter", "A exit", "B enter", "B enter")) << "again, without an exit";
}

TEST_F(LegacyStateMachineTest, CallNextStateGoesThroughTheMachineThatEnteredTheState) {
    a->NextState = b;
    b->NextState = a;
    a->_CallNextState();
    EXPECT_THAT(events, IsEmpty()) << "never entered: no machine to call";

    // This entry gives A its machine. A's call then enters B, which learns the machine in turn and
    // can call back to A, all without a tick.
    machine->_CallState(a);
    a->_CallNextState();
    b->_CallNextState();
    EXPECT_THAT(events, ElementsAre("A enter", "A exit", "B enter", "B exit", "A enter"));
    EXPECT_EQ(machine->CurrentState, a);
}

TEST_F(LegacyStateMachineTest, MissingTargetsWarnAndChangeNothing) {
    EXPECT_THAT(WarningsOf(*machine),
                ElementsAre("CurrentState is not set: the machine enters no state before a call"));
    EXPECT_THAT(WarningsOf(*a), ElementsAre("NextState is not set: _CallNextState does nothing"));
    // With no start state this tick enters nothing; the single enter expected below comes from the
    // call after it, and the null call does not even exit A.
    context.Tick();
    machine->_CallState(a);
    machine->_CallState(nullptr);
    a->_CallNextState();
    EXPECT_THAT(events, ElementsAre("A enter"));
    EXPECT_EQ(machine->CurrentState, a);
}

// Wired as a designer would: a hand-placed timer calls the state's _CallNextState when it times
// out, and a machine call by name switches back.
TEST_F(LegacyStateMachineTest, EditorWiredCallsReachTheOperationsByName) {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    RegisterTimingTypes(registry);
    RegisterStateMachinesTypes(registry);
    a->NextState = b;
    machine->CurrentState = a;
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<WaitTimer>();
    timer->_maxTime = 0.05f;
    timer->OnTimeOutEvent.calls.push_back({engine::Ref<engine::Object>(a), "_CallNextState", {}, false});
    // Six default frames of 0.02 s make 0.12 s, well past the timer's 0.05 s.
    context.Tick(6);
    EXPECT_THAT(events, ElementsAre("A enter", "A exit", "B enter"));

    EXPECT_TRUE(engine::TypeRegistry::SendMessage(*machine->gameObject(), "_CallState", engine::Variant(a)));
    EXPECT_EQ(machine->CurrentState, a);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
