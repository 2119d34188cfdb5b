#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Moves Object in a straight line, at Speed units per second, to a point chosen on entry at a
// random distance of up to MaxDistance from TargetObject, in a random direction of the x-y plane;
// on arrival it switches to NextState (when set).
class FollowObject2DState : public State {
public:
    GameObjectReference Object;        // the object moved
    GameObjectReference TargetObject;  // the object followed
    FloatReference MaxDistance;        // units
    FloatReference Speed;              // units per second
    engine::Ref<State> NextState;
    engine::Vector3 _targetPos;

    void OnStart(StateMachine* machine) override;
    State* OnStateUpdate(StateMachine* machine) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    // False while no target point has been chosen (entry found no TargetObject): nothing moves.
    bool hasTargetPos_ = false;
};

}  // namespace QuorvelGameKit
