/*
 * Runs a two-state loop on timers. Enabling the component selects the first state, each frame's
 * update is forwarded to the machine, and entering a state starts a one-second wait whose callback
 * assigns the other one. The machine is handed pointers to states that are members of the same
 * component, so they last as long as it does.
 */
#include "kit/state_machines/ExampleSimpleStateMachine.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "kit/timing/Wait.h"

namespace QuorvelGameKit {

namespace {

// The wait outlives nothing it needs: the switch is dropped when the owner is gone by then.
template <typename Next>
void SwitchAfterASecond(ExampleSimpleStateMachine* owner, Next ExampleSimpleStateMachine::*next) {
    Wait wait(1.0f);
    // The callback carries a member pointer rather than the address of the next state; it is
    // applied to the component only once the handle has shown that it still exists.
    wait.OnTimeOutAction() += [machine = engine::Ref<ExampleSimpleStateMachine>(owner), next] {
        if (ExampleSimpleStateMachine* live = machine.Get()) live->_StateMachine.CurrentState = &(live->*next);
    };
}

}  // namespace

void ExampleSimpleStateMachine::Reflect(engine::Reflector& /*r*/) {}

void ExampleSimpleStateMachine::Idle::EnterState(ExampleSimpleStateMachine* _machine) {
    engine::Log::Info("Idle");
    SwitchAfterASecond(_machine, &ExampleSimpleStateMachine::_Walk);
}

void ExampleSimpleStateMachine::Walk::EnterState(ExampleSimpleStateMachine* _machine) {
    engine::Log::Info("Walk");
    SwitchAfterASecond(_machine, &ExampleSimpleStateMachine::_Idle);
}

void ExampleSimpleStateMachine::OnEnable() { _StateMachine.CurrentState = &_Idle; }

void ExampleSimpleStateMachine::Update() { _StateMachine.UpdateState(this); }

}  // namespace QuorvelGameKit
