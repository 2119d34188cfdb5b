/*
 * Carries a character upward at a speed it sets itself and decides when the rise is over. OnStart
 * stores the start point and the jump speed; the physics update writes that speed to the body and
 * fades it, while the frame update compares the body and the position with what was stored. The
 * tests that end the rise all write the same FallState, so their order does not matter. The height
 * tests work even without a body.
 */
#include "kit/state_machines/PlatformerJump2DState.h"

#include <optional>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "kit/state_machines/Platformer2DSupport.h"

namespace QuorvelGameKit {

engine::Vector2 PlatformerJump2DState::OwnPosition() const {
    const engine::Vector3 position = transform()->position();
    return {position.x, position.y};
}

void PlatformerJump2DState::OnStart(StateMachine* machine) {
    // Drops leftover vertical speed, which the first frame update could otherwise take for the
    // rise itself.
    if (_RB) _RB->velocity(engine::Vector2(_RB->velocity().x, 0.0f));
    _StartPos = OwnPosition();
    _Jumping = false;
    // Read once per jump: changing the variable in mid-air has no effect until the next entry.
    const std::optional<float> jumpSpeed = platformer2d::Read(_JumpSpeed);
    holdsRise_ = jumpSpeed.has_value();
    _deltaJumpSpeed = jumpSpeed.value_or(0.0f);
    State::OnStart(machine);
}

void PlatformerJump2DState::OnStateFixedUpdate(StateMachine* machine) {
    if (_RB) {
        if (holdsRise_) _RB->velocity(engine::Vector2(_RB->velocity().x, _deltaJumpSpeed));
        // Faded after the write above, so the first step gets the full speed: from 5 m/s with
        // steps of 0.02 s the body is given 5, 4.99, 4.98. The clamp limits the loss of a single
        // step to 0.5 m/s.
        _deltaJumpSpeed -= kJumpSpeedFade * engine::Mathf::Clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
        const std::optional<float> horizontal = platformer2d::Read(_HorizontalInput);
        const std::optional<float> speed = platformer2d::Read(_MoveSpeed);
        if (horizontal && speed) platformer2d::MoveHorizontally(*_RB, *horizontal, *speed);
    }
    State::OnStateFixedUpdate(machine);
}

State* PlatformerJump2DState::OnStateUpdate(StateMachine* machine) {
    if (_RB) {
        const float verticalVelocity = _RB->velocity().y;
        // OnStart leaves the vertical speed at 0, and a frame may come before the first physics
        // step; without this flag the test below would end the jump at once.
        if (!_Jumping && verticalVelocity > 0.0f) _Jumping = true;
        if (verticalVelocity <= 0.0f && _Jumping) platformer2d::SwitchTo(machine, FallState);
    }
    // A straight-line distance that includes sideways travel: 3 units across and 4 up count as 5.
    const float climbed = engine::Vector2::Distance(_StartPos, OwnPosition());
    const std::optional<float> jump = platformer2d::Read(_JumpInput);
    const std::optional<float> minHeight = platformer2d::Read(_MinHight);
    // Releasing early is not lost: the input is tested every frame, so with the button still up
    // the switch comes once the minimum is reached.
    if (jump && minHeight && *jump == 0.0f && climbed >= *minHeight) platformer2d::SwitchTo(machine, FallState);
    if (const std::optional<float> maxHeight = platformer2d::Read(_MaxHight); maxHeight && climbed >= *maxHeight)
        platformer2d::SwitchTo(machine, FallState);
    if (const std::optional<float> horizontal = platformer2d::Read(_HorizontalInput); horizontal && _RB)
        platformer2d::TurnCharacter(*_RB, *horizontal);
    return State::OnStateUpdate(machine);
}

void PlatformerJump2DState::Reflect(engine::Reflector& r) {
    // holdsRise_ is not registered; OnStart sets it anew on every entry.
    State::Reflect(r);
    r.Field("_RB", _RB);
    r.Field("_JumpInput", _JumpInput);
    r.Field("_JumpSpeed", _JumpSpeed);
    r.Field("_deltaJumpSpeed", _deltaJumpSpeed);
    r.Field("_MaxHight", _MaxHight);
    r.Field("_MinHight", _MinHight);
    r.Field("_HorizontalInput", _HorizontalInput);
    r.Field("_MoveSpeed", _MoveSpeed);
    r.Field("FallState", FallState);
    r.Field("_StartPos", _StartPos);
    r.Field("_Jumping", _Jumping);
}

void PlatformerJump2DState::CollectWarnings(std::vector<std::string>& warnings) const {
    platformer2d::WarnUnset(static_cast<bool>(_RB), "_RB", warnings);
    platformer2d::WarnFloat(_JumpInput, "_JumpInput", warnings);
    platformer2d::WarnFloat(_JumpSpeed, "_JumpSpeed", warnings);
    platformer2d::WarnFloat(_MaxHight, "_MaxHight", warnings);
    platformer2d::WarnFloat(_MinHight, "_MinHight", warnings);
    platformer2d::WarnFloat(_HorizontalInput, "_HorizontalInput", warnings);
    platformer2d::WarnFloat(_MoveSpeed, "_MoveSpeed", warnings);
    platformer2d::WarnUnset(static_cast<bool>(FallState), "FallState", warnings);
}

}  // namespace QuorvelGameKit
