/*
 * Applies one turn per state update when both the target and the angles are available, and passes
 * the update on to the parallel state either way.
 */
#include "kit/state_machines/RotateState.h"

#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void RotateState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("Object", Object);
    r.Field("Space", Space);
    r.Field("Rotate", Rotate);
}

State* RotateState::OnStateUpdate(StateMachine* machine) {
    // CanRead is asked before Value() is called, so an unreadable reference skips the turn.
    if (engine::Transform* turned = Object.Get(); turned && ReferenceChecks::CanRead(Rotate))
        turned->Rotate(Rotate.Value(), Space);
    return State::OnStateUpdate(machine);
}

void RotateState::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!Object) warnings.push_back("Object is not set: the state turns nothing");
    ReferenceChecks::Warn(Rotate, "Rotate", warnings);
}

}  // namespace QuorvelGameKit
