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

// Standing on the ground: stops the body sideways on entry, moves on to _RunState when the
// horizontal input leaves the dead band (|input| > 0.5) and to _JumpState when the jump input is
// pressed (exactly 1) after having been released (exactly 0), both only while GroundCheckState
// saw ground. The tests use the ray of the previous frame: the ray is cast after them. Leaving
// the state disarms the button, so a jump held through a landing, from whatever state it began,
// does not start again until the input has returned to 0.
class PlatformerIdle2DState : public State {
public:
    engine::Ref<engine::Rigidbody2D> RB;
    engine::Ref<engine::Animator> anim;
    std::string _IdleAnimation;
    engine::Ref<Raycast2DState> GroundCheckState;
    FloatReference _HorizontalInput;
    engine::Ref<State> _RunState;
    FloatReference _JumpInput;
    engine::Ref<State> _JumpState;
    bool IsButtonReady = false;

    void OnStart(StateMachine* machine) override;
    State* OnStateUpdate(StateMachine* machine) override;
    void OnExit(StateMachine* machine) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
