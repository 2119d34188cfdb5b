/*
 * Splits running between two clocks: the frame update handles the ground ray, the facing and the
 * way back to idle, the physics update the speed. Each reads the horizontal input when it runs, so
 * no value is passed between them. An unreadable input suspends turning, the idle switch and the
 * speed, while the ray and the jump button are still handled.
 */
#include "kit/state_machines/PlatformerRun2DState.h"

#include <cmath>
#include <optional>

#include "kit/state_machines/Platformer2DSupport.h"

namespace QuorvelGameKit {

void PlatformerRun2DState::OnStart(StateMachine* machine) {
    if (anim && !_RunAnimation.empty()) anim->Play(_RunAnimation);
    State::OnStart(machine);
}

State* PlatformerRun2DState::OnStateUpdate(StateMachine* machine) {
    // The result is not tested here, so running off a ledge does not by itself end this state.
    if (GroundCheckState) GroundCheckState->RaycastCheck();
    if (const std::optional<float> horizontal = platformer2d::Read(_HorizontalInput)) {
        // Turns before the dead-band test, so an input of -0.2 still faces the character left in
        // the update that switches to idle.
        if (_RB) platformer2d::TurnCharacter(*_RB, *horizontal);
        if (std::fabs(*horizontal) < 0.5f) platformer2d::SwitchTo(machine, _IdleState);
    }
    if (const std::optional<float> jump = platformer2d::Read(_JumpInput); jump && *jump == 0.0f) IsButtonReady = true;
    return State::OnStateUpdate(machine);
}

void PlatformerRun2DState::OnStateFixedUpdate(StateMachine* machine) {
    const std::optional<float> horizontal = platformer2d::Read(_HorizontalInput);
    const std::optional<float> speed = platformer2d::Read(_MoveSpeed);
    // Needs both values: with one missing, the body keeps its velocity instead of being set to 0.
    if (_RB && horizontal && speed) platformer2d::MoveHorizontally(*_RB, *horizontal, *speed);
    State::OnStateFixedUpdate(machine);
}

void PlatformerRun2DState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("GroundCheckState", GroundCheckState);
    r.Field("_RB", _RB);
    r.Field("_HorizontalInput", _HorizontalInput);
    r.Field("_MoveSpeed", _MoveSpeed);
    r.Field("anim", anim);
    r.Field("_RunAnimation", _RunAnimation);
    r.Field("_IdleState", _IdleState);
    r.Field("_JumpInput", _JumpInput);
    r.Field("IsButtonReady", IsButtonReady);
}

void PlatformerRun2DState::CollectWarnings(std::vector<std::string>& warnings) const {
    // anim and _RunAnimation give no warning, since OnStart just plays nothing without them.
    platformer2d::WarnUnset(static_cast<bool>(GroundCheckState), "GroundCheckState", warnings);
    platformer2d::WarnUnset(static_cast<bool>(_RB), "_RB", warnings);
    platformer2d::WarnFloat(_HorizontalInput, "_HorizontalInput", warnings);
    platformer2d::WarnFloat(_MoveSpeed, "_MoveSpeed", warnings);
    platformer2d::WarnUnset(static_cast<bool>(_IdleState), "_IdleState", warnings);
    platformer2d::WarnFloat(_JumpInput, "_JumpInput", warnings);
}

}  // namespace QuorvelGameKit
