/*
 * Chooses a destination once, on entry, and then moves an object toward it a step per frame. The
 * target object is read only on entry, so its later movement does not shift the destination, while
 * the moved object and the speed are read anew as the state updates.
 */
#include "kit/state_machines/FollowObject2DState.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/state_machines/Platformer2DSupport.h"

namespace QuorvelGameKit {

void FollowObject2DState::OnStart(StateMachine* machine) {
    const engine::Ref<engine::GameObject> target = platformer2d::Read(TargetObject);
    const std::optional<float> maxDistance = platformer2d::Read(MaxDistance);
    // Set again on each entry, so a failed read also stops a point left from an earlier entry from
    // being used.
    hasTargetPos_ = target && maxDistance;
    if (hasTargetPos_) {
        // Every direction is as likely, so the point lies anywhere around the target.
        const float distance = engine::Random::Range(0.0f, *maxDistance);
        // The distance is drawn evenly, not the area, so points crowd toward the target: about
        // half fall within half of MaxDistance, a quarter of the disc. A distance of 2 at a
        // quarter turn from a target at (3, 1, 0) gives about (3, 3, 0).
        const float angle = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // With z at 0 the point keeps the target's own z, so the moved object is also drawn to
        // that depth.
        const engine::Vector3 direction(std::cos(angle), std::sin(angle), 0.0f);
        _targetPos = target->transform()->position() + direction * distance;
    }
    State::OnStart(machine);
}

State* FollowObject2DState::OnStateUpdate(StateMachine* machine) {
    const engine::Ref<engine::GameObject> moved = platformer2d::Read(Object);
    if (moved && hasTargetPos_) {
        engine::Transform* movedTransform = moved->transform();
        const engine::Vector3 position = movedTransform->position();
        // Arrival is tested before the move, so the frame that reaches the point only moves and
        // the switch follows on a later update.
        if (position == _targetPos) {
            platformer2d::SwitchTo(machine, NextState);
        } else if (const std::optional<float> speed = platformer2d::Read(Speed)) {
            // The step is speed times frame time: 3 units per second over 0.02 s is at most 0.06
            // units. Without a readable speed the object waits where it is.
            movedTransform->position(
                engine::Vector3::MoveTowards(position, _targetPos, *speed * engine::Time::deltaTime()));
        }
    }
    return State::OnStateUpdate(machine);
}

void FollowObject2DState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("Object", Object);
    r.Field("TargetObject", TargetObject);
    r.Field("MaxDistance", MaxDistance);
    r.Field("Speed", Speed);
    r.Field("NextState", NextState);
    r.Field("_targetPos", _targetPos);
}

void FollowObject2DState::CollectWarnings(std::vector<std::string>& warnings) const {
    platformer2d::WarnObject(Object, "Object", warnings);
    platformer2d::WarnObject(TargetObject, "TargetObject", warnings);
    platformer2d::WarnFloat(MaxDistance, "MaxDistance", warnings);
    platformer2d::WarnFloat(Speed, "Speed", warnings);
    platformer2d::WarnUnset(static_cast<bool>(NextState), "NextState", warnings);
}

}  // namespace QuorvelGameKit
