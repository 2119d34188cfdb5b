#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Falling: steered sideways at every physics step, stopped sideways at every frame, and landed
// when its own ground ray hits: to _RunState with a horizontal input, to _IdleState without.
class PlatformerFall2DState : public State {
public:
    engine::Ref<engine::Animator> anim;
    std::string _IdleAnimation;  // played on entering the fall
    bool Ground = false;
    float RaycastDistance = 0.0f;  // units
    engine::LayerMask Mask;
    engine::Ref<engine::Rigidbody2D> _RB;
    FloatReference _MoveSpeed;  // m/s at full input
    FloatReference _HorizontalInput;
    engine::Ref<State> _RunState;
    engine::Ref<State> _IdleState;

    void OnStart(StateMachine* machine) override;
    State* OnStateUpdate(StateMachine* machine) override;
    void OnStateFixedUpdate(StateMachine* machine) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
