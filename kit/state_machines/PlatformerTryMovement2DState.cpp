/*
 * Sends the machine it is given to the run state at any update in which one input differs from
 * zero, in either direction.
 */
#include "kit/state_machines/PlatformerTryMovement2DState.h"

#include <optional>

#include "kit/state_machines/Platformer2DSupport.h"

namespace QuorvelGameKit {

State* PlatformerTryMovement2DState::OnStateUpdate(StateMachine* machine) {
    // There is no dead band: 0.01 switches just as -1 does. An unreadable input is skipped, so an
    // unset variable does not count as movement.
    if (const std::optional<float> input = platformer2d::Read(_Input); input && *input != 0.0f)
        platformer2d::SwitchTo(machine, _RunState);
    return State::OnStateUpdate(machine);
}

void PlatformerTryMovement2DState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("_Input", _Input);
    r.Field("_RunState", _RunState);
}

void PlatformerTryMovement2DState::CollectWarnings(std::vector<std::string>& warnings) const {
    platformer2d::WarnFloat(_Input, "_Input", warnings);
    platformer2d::WarnUnset(static_cast<bool>(_RunState), "_RunState", warnings);
}

}  // namespace QuorvelGameKit
