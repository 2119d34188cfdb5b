/*
 * Brings an object to a target point in straight steps, one per update, then hands the machine to
 * the following state. The references are read anew at each update, so a changing target or speed
 * is followed. One update either steps or switches, never both, and the base update runs in either
 * case.
 */
#include "kit/state_machines/MoveTowardState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/state_machines/StateMachine.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void MoveTowardState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("Object", Object);
    r.Field("Position", Position);
    r.Field("Speed", Speed);
    r.Field("NextState", NextState);
}

// Arrival is the engine's vector equality (squared distance below 1e-10).
State* MoveTowardState::OnStateUpdate(StateMachine* machine) {
    // Checked before the first Value() call; a single unreadable reference skips both the move and
    // the arrival test.
    const bool readable =
        ReferenceChecks::CanRead(Object) && ReferenceChecks::CanRead(Position) && ReferenceChecks::CanRead(Speed);
    if (engine::GameObject* moved = readable ? Object.Value().Get() : nullptr) {
        engine::Transform* at = moved->transform();
        const engine::Vector3 target = Position.Value();
        // Tested before stepping, so the switch comes one update after landing: from 0.3 units
        // away with steps of 0.2, the updates leave 0.1, then 0, then switch.
        if (at->position() == target) {
            if (NextState) machine->CurrentState = NextState;
        } else {
            at->position(
                engine::Vector3::MoveTowards(at->position(), target, Speed.Value() * engine::Time::deltaTime()));
        }
    }
    return State::OnStateUpdate(machine);
}

void MoveTowardState::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(Object, "Object", true, warnings);
    ReferenceChecks::Warn(Position, "Position", warnings);
    ReferenceChecks::Warn(Speed, "Speed", warnings);
    if (!NextState) warnings.push_back("NextState is not set: the state stays current after the arrival");
}

}  // namespace QuorvelGameKit
