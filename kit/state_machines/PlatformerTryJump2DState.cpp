/*
 * Turns a button press into a jump while ground is, or was a moment ago, beneath the object. Each
 * update refreshes the ground first and then arms or fires the button. Ground outlasts the ray
 * through a timer that calls back into EndGrace, where graceCount_ tells a current callback from
 * an outdated one.
 */
#include "kit/state_machines/PlatformerTryJump2DState.h"

#include <optional>

#include "kit/state_machines/Platformer2DSupport.h"
#include "kit/timing/Wait.h"

namespace QuorvelGameKit {

State* PlatformerTryJump2DState::OnStateUpdate(StateMachine* machine) {
    CheckGround();
    if (const std::optional<float> input = platformer2d::Read(_Input)) {
        if (*input == 0.0f) IsButtonReady = true;
        if (*input == 1.0f && Ground && IsButtonReady) platformer2d::SwitchTo(machine, JumpState);
    }
    return State::OnStateUpdate(machine);
}

void PlatformerTryJump2DState::CheckGround() {
    if (platformer2d::GroundRayHits(*this, RaycastDistance, Mask)) {
        Ground = true;
        _deltaGround = true;
        // Outdates a timer still running: if period 8 has started and the ray hits 0.1 s later,
        // the count is 9 and EndGrace(8) leaves Ground true.
        ++graceCount_;
        return;
    }
    if (!_deltaGround) return;
    const uint32_t grace = ++graceCount_;
    Wait wait(kGraceTime);
    // The timer may outlive this state: it reaches it through a handle.
    wait.OnTimeOutAction() += [self = engine::Ref<PlatformerTryJump2DState>(this), grace] {
        if (PlatformerTryJump2DState* state = self.Get()) state->EndGrace(grace);
    };
    // Makes the following misses return early, so one loss of ground starts one timer, not one per
    // frame.
    _deltaGround = false;
}

void PlatformerTryJump2DState::EndGrace(uint32_t grace) {
    if (grace == graceCount_) Ground = false;
}

void PlatformerTryJump2DState::OnExit(StateMachine* machine) {
    IsButtonReady = false;
    // During the grace time Ground is still true while _deltaGround is already false; the copy
    // lets the first miss after a return start a full new period.
    _deltaGround = Ground;
    State::OnExit(machine);
}

void PlatformerTryJump2DState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("_Input", _Input);
    r.Field("Ground", Ground);
    r.Field("RaycastDistance", RaycastDistance);
    r.Field("Mask", Mask);
    r.Field("_deltaGround", _deltaGround);
    r.Field("JumpState", JumpState);
    r.Field("IsButtonReady", IsButtonReady);
}

void PlatformerTryJump2DState::CollectWarnings(std::vector<std::string>& warnings) const {
    platformer2d::WarnFloat(_Input, "_Input", warnings);
    platformer2d::WarnRay(RaycastDistance, Mask, warnings);
    platformer2d::WarnUnset(static_cast<bool>(JumpState), "JumpState", warnings);
}

}  // namespace QuorvelGameKit
