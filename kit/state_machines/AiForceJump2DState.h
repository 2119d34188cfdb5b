#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// An enemy's leap toward Target: on entry an impulse of v up and v sideways toward the target
// (none sideways when it stands straight above or below), with v = JumpValue plus a random
// extra between 0 and RandomJumpValue. Its first update then moves the machine on to NextState,
// so the machine leaves this state and enters the next one in the usual way.
class AiForceJump2DState : public State {
public:
    engine::Ref<engine::Rigidbody2D> RB;
    GameObjectReference Target;
    FloatReference JumpValue;      // N s
    float RandomJumpValue = 0.0f;  // N s, the most that is added at random
    engine::Ref<State> NextState;

    void OnStart(StateMachine* machine) override;
    State* OnStateUpdate(StateMachine* machine) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    void Leap();
};

}  // namespace QuorvelGameKit
