/*
 * Runs a fall on two clocks: the frame update tests for landing and turns the character, the
 * physics update sets the sideways speed. Both read the horizontal input for themselves, and while
 * it cannot be read there is neither landing nor steering. Landing depends on the ray and the
 * input alone, not on the vertical velocity.
 */
#include "kit/state_machines/PlatformerFall2DState.h"

#include <optional>

#include "engine/math/Vector2.h"
#include "kit/state_machines/Platformer2DSupport.h"

namespace QuorvelGameKit {

void PlatformerFall2DState::OnStart(StateMachine* machine) {
    if (anim && !_IdleAnimation.empty()) anim->Play(_IdleAnimation);
    State::OnStart(machine);
}

State* PlatformerFall2DState::OnStateUpdate(StateMachine* machine) {
    // Cast before the tests below, so landing is judged by this frame's ray.
    Ground = platformer2d::GroundRayHits(*this, RaycastDistance, Mask);
    const std::optional<float> horizontal = platformer2d::Read(_HorizontalInput);
    if (horizontal) {
        // There is no dead band here: on the ground an input of 0.1 leads to _RunState and only
        // exactly 0 to _IdleState, so at most one of the two switches is made.
        if (Ground && *horizontal != 0.0f) platformer2d::SwitchTo(machine, _RunState);
        if (*horizontal == 0.0f && Ground) platformer2d::SwitchTo(machine, _IdleState);
    }
    if (_RB) {
        // Done even when the input is unreadable, so earlier sideways speed does not linger;
        // OnStateFixedUpdate sets it again at the next physics step.
        _RB->velocity(engine::Vector2(0.0f, _RB->velocity().y));
        if (horizontal) platformer2d::TurnCharacter(*_RB, *horizontal);
    }
    return State::OnStateUpdate(machine);
}

void PlatformerFall2DState::OnStateFixedUpdate(StateMachine* machine) {
    const std::optional<float> horizontal = platformer2d::Read(_HorizontalInput);
    const std::optional<float> speed = platformer2d::Read(_MoveSpeed);
    if (_RB && horizontal && speed) platformer2d::MoveHorizontally(*_RB, *horizontal, *speed);
    State::OnStateFixedUpdate(machine);
}

void PlatformerFall2DState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("anim", anim);
    r.Field("_IdleAnimation", _IdleAnimation);
    r.Field("Ground", Ground);
    r.Field("RaycastDistance", RaycastDistance);
    r.Field("Mask", Mask);
    r.Field("_RB", _RB);
    r.Field("_MoveSpeed", _MoveSpeed);
    r.Field("_HorizontalInput", _HorizontalInput);
    r.Field("_RunState", _RunState);
    r.Field("_IdleState", _IdleState);
}

void PlatformerFall2DState::CollectWarnings(std::vector<std::string>& warnings) const {
    // anim and _IdleAnimation are not reported: without them OnStart merely skips the Play call.
    platformer2d::WarnRay(RaycastDistance, Mask, warnings);
    platformer2d::WarnUnset(static_cast<bool>(_RB), "_RB", warnings);
    platformer2d::WarnFloat(_MoveSpeed, "_MoveSpeed", warnings);
    platformer2d::WarnFloat(_HorizontalInput, "_HorizontalInput", warnings);
    platformer2d::WarnUnset(static_cast<bool>(_RunState), "_RunState", warnings);
    platformer2d::WarnUnset(static_cast<bool>(_IdleState), "_IdleState", warnings);
}

}  // namespace QuorvelGameKit
