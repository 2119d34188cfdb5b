#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

// Moves Object straight towards Position at Speed while current, without overshooting, and
// switches to NextState once the object stands there.
class MoveTowardState : public State {
public:
    GameObjectReference Object;
    Vector3Reference Position;  // the target point
    FloatReference Speed;       // units per second
    engine::Ref<State> NextState;

    State* OnStateUpdate(StateMachine* machine) override;

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
