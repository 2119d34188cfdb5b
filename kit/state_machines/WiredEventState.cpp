/*
 * Raises the wired event ahead of the base operation, so its listeners run before the parallel
 * state's entry or exit.
 */
#include "kit/state_machines/WiredEventState.h"

namespace QuorvelGameKit {

void WiredEventState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("OnStartEvent", OnStartEvent);
    r.Field("OnExitEvent", OnExitEvent);
}

void WiredEventState::OnStart(StateMachine* machine) {
    OnStartEvent.InvokeIfSet();
    State::OnStart(machine);
}

void WiredEventState::OnExit(StateMachine* machine) {
    // Raised before the base call clears _FixedMachine.
    OnExitEvent.InvokeIfSet();
    State::OnExit(machine);
}

}  // namespace QuorvelGameKit
