#pragma once

#include "kit/state_machines/SimpleState.h"

namespace QuorvelGameKit {

// A code-driven machine embedded in its owner `T`, which steps it: UpdateState every frame and,
// when its states have physics work, FixedUpdateState every physics step. The states are the
// owner's, so the machine only points at them. A switch, returned from a state's update or
// written into CurrentState, is carried out (old exit, then new entry) at the next step, and the
// new state is first updated at the step after.
template <typename T>
class SimpleStateMachine {
public:
    // The state that should run; the owner sets the first state here.
    SimpleState<T>* CurrentState = nullptr;
    // The state last entered.
    SimpleState<T>* _deltaState = nullptr;

    // Without a CurrentState a step does nothing, so the state last entered is not left until
    // another state is set.
    void UpdateState(T* _machine) {
        if (!CurrentState) return;
        if (CurrentState == _deltaState) {
            CurrentState = CurrentState->UpdateState(_machine);
            return;
        }
        if (_deltaState) _deltaState->ExitState(_machine);
        CurrentState->EnterState(_machine);
        // A state that switched the machine from its own entry leaves the new state entered
        // without its entry.
        _deltaState = CurrentState;
    }

    // Goes to the requested state, whether or not it has been entered yet.
    void FixedUpdateState(T* _machine) {
        if (CurrentState) CurrentState->FixedUpdateState(_machine);
    }
};

}  // namespace QuorvelGameKit
