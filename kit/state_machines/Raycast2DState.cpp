/*
 * Refreshes the ground check on each state update; between updates Hit keeps the result of the
 * last cast.
 */
#include "kit/state_machines/Raycast2DState.h"

#include "kit/state_machines/Platformer2DSupport.h"

namespace QuorvelGameKit {

void Raycast2DState::RaycastCheck() { Hit = platformer2d::GroundRayHits(*this, RaycastDistance, Mask); }

State* Raycast2DState::OnStateUpdate(StateMachine* machine) {
    // Cast before the base call, which updates ParallelState, so a parallel state reading Hit gets
    // this frame's result.
    RaycastCheck();
    return State::OnStateUpdate(machine);
}

void Raycast2DState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("Hit", Hit);
    r.Field("RaycastDistance", RaycastDistance);
    r.Field("Mask", Mask);
    r.Method("RaycastCheck", &Raycast2DState::RaycastCheck);
}

void Raycast2DState::CollectWarnings(std::vector<std::string>& warnings) const {
    platformer2d::WarnRay(RaycastDistance, Mask, warnings);
}

}  // namespace QuorvelGameKit
