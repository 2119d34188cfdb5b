#include "kit/state_machines/StateMachine.h"

namespace QuorvelGameKit {

void StateMachine::Reflect(engine::Reflector& r) {
    r.Field("CurrentState", CurrentState);
    r.Field("DeltaCurrentState", DeltaCurrentState);
    r.Field("_deltaStartState", _deltaStartState);
    r.Field("ResetStateOnEnable", ResetStateOnEnable);
}

// The start state is entered here, so the same frame's Update gives it its first update.
void StateMachine::Start() {
    _deltaStartState = CurrentState;
    UpdateState();
}

void StateMachine::Update() { UpdateState(); }

// Nothing happens at the first activation: the start state is recorded only at Start. The state
// current now is taken as entered, so the next cycle leaves it for the start state, or, when the
// start state is current, lets it run on without a new entry.
void StateMachine::OnEnable() {
    if (!ResetStateOnEnable || !_deltaStartState) return;
    DeltaCurrentState = CurrentState;
    CurrentState = _deltaStartState;
}

// A destroyed state counts as empty: handles compare equal when neither is live. Whatever the
// entry leaves in CurrentState is recorded as entered, so a state that switches the machine from
// its entry makes the machine take the new state without entering it.
void StateMachine::UpdateState() {
    if (DeltaCurrentState != CurrentState) {
        if (State* leaving = DeltaCurrentState.Get()) leaving->CallOnExit(this);
        if (State* entering = CurrentState.Get()) entering->CallOnStart(this);
        DeltaCurrentState = CurrentState;
        return;
    }
    if (State* current = CurrentState.Get()) current->CallOnStateUpdate(this);
}

void StateMachine::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!CurrentState) warnings.push_back("CurrentState is not set: the machine runs no state");
}

}  // namespace QuorvelGameKit
