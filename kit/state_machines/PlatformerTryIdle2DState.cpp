/*
 * Compares one input with zero at every update and sends the machine it is given to the idle state
 * on a match.
 */
#include "kit/state_machines/PlatformerTryIdle2DState.h"

#include <optional>

#include "kit/state_machines/Platformer2DSupport.h"

namespace QuorvelGameKit {

State* PlatformerTryIdle2DState::OnStateUpdate(StateMachine* machine) {
    // There is no tolerance: 0.01 does not switch, and an unreadable input counts as no match
    // rather than as 0.
    if (const std::optional<float> input = platformer2d::Read(_Input); input && *input == 0.0f)
        platformer2d::SwitchTo(machine, _IdleState);
    return State::OnStateUpdate(machine);
}

void PlatformerTryIdle2DState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("_Input", _Input);
    r.Field("_IdleState", _IdleState);
}

void PlatformerTryIdle2DState::CollectWarnings(std::vector<std::string>& warnings) const {
    platformer2d::WarnFloat(_Input, "_Input", warnings);
    platformer2d::WarnUnset(static_cast<bool>(_IdleState), "_IdleState", warnings);
}

}  // namespace QuorvelGameKit
