/*
 * Sends each state change, the initial one included, through a single method that raises the old
 * state's exit before the new state's entry.
 */
#include "kit/state_machines/LegacyStateMachine.h"

namespace QuorvelGameKit {

void LegacyStateMachine::Reflect(engine::Reflector& r) {
    r.Field("CurrentState", CurrentState);
    r.Method("_CallState", &LegacyStateMachine::_CallState);
}

void LegacyStateMachine::Start() {
    // CurrentState already is the start state here, so _CallState finds both equal and raises the
    // entry event without an exit.
    if (LegacyState* start = CurrentState.Get()) _CallState(start);
}

void LegacyStateMachine::_CallState(LegacyState* _state) {
    if (!_state) return;
    // Taken before the exit event runs, because a raw pointer could not tell afterwards whether
    // its object still exists.
    const engine::Ref<LegacyState> target(_state);
    LegacyState* current = CurrentState.Get();
    if (current && current != _state) current->StateExit();
    // The exit event may have destroyed the target: its handle answers that.
    if (LegacyState* entering = target.Get()) {
        entering->StateEnter(this);
        CurrentState = target;
    }
}

void LegacyStateMachine::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!CurrentState) warnings.push_back("CurrentState is not set: the machine enters no state before a call");
}

}  // namespace QuorvelGameKit
