/*
 * Holds a character at rest and watches two inputs for a reason to leave. The hit recorded by
 * GroundCheckState gates both exits, and without that state neither is taken. IsButtonReady
 * carries the release of the jump button from one update to a later one, so arming and jumping
 * take at least two updates.
 */
#include "kit/state_machines/PlatformerIdle2DState.h"

#include <cmath>
#include <optional>

#include "engine/math/Vector2.h"
#include "kit/state_machines/Platformer2DSupport.h"

namespace QuorvelGameKit {

void PlatformerIdle2DState::OnStart(StateMachine* machine) {
    if (anim && !_IdleAnimation.empty()) anim->Play(_IdleAnimation);
    // Only the sideways speed is cleared, once per entry; the vertical speed is kept.
    if (RB) RB->velocity(engine::Vector2(0.0f, RB->velocity().y));
    State::OnStart(machine);
}

State* PlatformerIdle2DState::OnStateUpdate(StateMachine* machine) {
    const bool grounded = GroundCheckState && GroundCheckState->Hit;
    const std::optional<float> horizontal = platformer2d::Read(_HorizontalInput);
    // At exactly 0.5 this state stays, and so does PlatformerRun2DState, which leaves below 0.5,
    // so the two do not alternate at the boundary.
    if (grounded && horizontal && std::fabs(*horizontal) > 0.5f) platformer2d::SwitchTo(machine, _RunState);
    if (const std::optional<float> jump = platformer2d::Read(_JumpInput)) {
        if (*jump == 0.0f) IsButtonReady = true;
        // Comes after the run test and overrides it: with horizontal 1 and an armed jump of 1,
        // CurrentState becomes _RunState and then _JumpState.
        if (*jump == 1.0f && grounded && IsButtonReady) {
            platformer2d::SwitchTo(machine, _JumpState);
            IsButtonReady = false;
        }
    }
    if (GroundCheckState) GroundCheckState->RaycastCheck();
    return State::OnStateUpdate(machine);
}

void PlatformerIdle2DState::OnExit(StateMachine* machine) {
    // Also covers leaving for _RunState, when the button may still be armed.
    IsButtonReady = false;
    State::OnExit(machine);
}

void PlatformerIdle2DState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("RB", RB);
    r.Field("anim", anim);
    r.Field("_IdleAnimation", _IdleAnimation);
    r.Field("GroundCheckState", GroundCheckState);
    r.Field("_HorizontalInput", _HorizontalInput);
    r.Field("_RunState", _RunState);
    r.Field("_JumpInput", _JumpInput);
    r.Field("_JumpState", _JumpState);
    r.Field("IsButtonReady", IsButtonReady);
}

void PlatformerIdle2DState::CollectWarnings(std::vector<std::string>& warnings) const {
    platformer2d::WarnUnset(static_cast<bool>(RB), "RB", warnings);
    platformer2d::WarnUnset(static_cast<bool>(GroundCheckState), "GroundCheckState", warnings);
    platformer2d::WarnFloat(_HorizontalInput, "_HorizontalInput", warnings);
    platformer2d::WarnUnset(static_cast<bool>(_RunState), "_RunState", warnings);
    platformer2d::WarnFloat(_JumpInput, "_JumpInput", warnings);
    platformer2d::WarnUnset(static_cast<bool>(_JumpState), "_JumpState", warnings);
}

}  // namespace QuorvelGameKit
