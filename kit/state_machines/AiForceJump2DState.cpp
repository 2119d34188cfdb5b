/*
 * Launches a rigidbody once, on entry, and leaves the move to the following state to the next
 * update. The impulse is worked out from the positions at that moment and not corrected later, so
 * a target that moves afterwards does not bend the leap.
 */
#include "kit/state_machines/AiForceJump2DState.h"

#include <optional>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "kit/state_machines/Platformer2DSupport.h"

namespace QuorvelGameKit {

void AiForceJump2DState::OnStart(StateMachine* machine) {
    Leap();
    State::OnStart(machine);
}

// Without a body, a target or a jump value there is no impulse, but entry still completes and the
// update still asks for the switch. The side is measured from this state's own transform, not from
// RB.
void AiForceJump2DState::Leap() {
    const engine::Ref<engine::GameObject> target = platformer2d::Read(Target);
    const std::optional<float> jumpValue = platformer2d::Read(JumpValue);
    if (!RB || !target || !jumpValue) return;
    const float dx = target->transform()->position().x - transform()->position().x;
    // Only the sign of dx counts, not the distance: with JumpValue 5, a random extra of 1 and a
    // target 3 units to the left, side is -1 and the impulse is (-6, 6).
    const float side = dx > 0.0f ? 1.0f : (dx < 0.0f ? -1.0f : 0.0f);
    const float v = *jumpValue + engine::Random::Range(0.0f, RandomJumpValue);
    RB->AddForce(engine::Vector2(side * v, v), engine::ForceMode2D::Impulse);
}

State* AiForceJump2DState::OnStateUpdate(StateMachine* machine) {
    platformer2d::SwitchTo(machine, NextState);
    return State::OnStateUpdate(machine);
}

void AiForceJump2DState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("RB", RB);
    r.Field("Target", Target);
    r.Field("JumpValue", JumpValue);
    r.Field("RandomJumpValue", RandomJumpValue);
    r.Field("NextState", NextState);
}

void AiForceJump2DState::CollectWarnings(std::vector<std::string>& warnings) const {
    platformer2d::WarnUnset(static_cast<bool>(RB), "RB", warnings);
    platformer2d::WarnObject(Target, "Target", warnings);
    platformer2d::WarnFloat(JumpValue, "JumpValue", warnings);
    platformer2d::WarnUnset(static_cast<bool>(NextState), "NextState", warnings);
}

}  // namespace QuorvelGameKit
