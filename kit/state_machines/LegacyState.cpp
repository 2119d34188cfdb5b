/*
 * Passes the machine's enter and exit calls on to events, and passes a request to move on back to
 * the machine. The link to the machine is made on entry and is not cleared on exit.
 */
#include "kit/state_machines/LegacyState.h"

#include "kit/state_machines/LegacyStateMachine.h"

namespace QuorvelGameKit {

void LegacyState::Reflect(engine::Reflector& r) {
    r.Field("NextState", NextState);
    r.Field("_stateMachine", _stateMachine);
    r.Field("OnStateEnter", OnStateEnter);
    r.Field("OnStateExit", OnStateExit);
    r.Method("StateEnter", &LegacyState::StateEnter);
    r.Method("StateExit", &LegacyState::StateExit);
    r.Method("_CallNextState", &LegacyState::_CallNextState);
}

void LegacyState::StateEnter(LegacyStateMachine* _machine) {
    _stateMachine = _machine;
    OnStateEnter.InvokeIfSet();
}

void LegacyState::StateExit() { OnStateExit.InvokeIfSet(); }

void LegacyState::_CallNextState() {
    // Since the link outlasts the exit, a call on a state already left still moves the machine. A
    // machine destroyed meanwhile yields null from its handle, and the call ends there.
    if (LegacyStateMachine* machine = _stateMachine.Get()) machine->_CallState(NextState.Get());
}

void LegacyState::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!NextState) warnings.push_back("NextState is not set: _CallNextState does nothing");
}

}  // namespace QuorvelGameKit
