#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/Raycast2DState.h"
#include "kit/state_machines/State.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Running: every physics step the body moves sideways at horizontal input x _MoveSpeed (m/s)
// and keeps its vertical velocity; every frame it casts GroundCheckState's ray, faces the input,
// and goes back to _IdleState once the input falls into the dead band (|input| < 0.5). It never
// jumps by itself: a parallel state such as PlatformerTryJump2DState does.
class PlatformerRun2DState : public State {
public:
    engine::Ref<Raycast2DState> GroundCheckState;
    engine::Ref<engine::Rigidbody2D> _RB;
    FloatReference _HorizontalInput;
    FloatReference _MoveSpeed;  // m/s at full input
    engine::Ref<engine::Animator> anim;
    std::string _RunAnimation;
    engine::Ref<State> _IdleState;
    FloatReference _JumpInput;
    bool IsButtonReady = false;

    void OnStart(StateMachine* machine) override;
    State* OnStateUpdate(StateMachine* machine) override;
    void OnStateFixedUpdate(StateMachine* machine) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
