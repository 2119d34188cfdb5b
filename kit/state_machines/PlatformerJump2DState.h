#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// The rise of a jump. Every physics step the body's vertical velocity is held at an upward speed
// that starts at _JumpSpeed and fades by 0.5 m/s every second, while the horizontal input steers
// it sideways. The rise ends (switching to FallState) when the body stops rising after it has
// been seen rising, when the jump input is released after _MinHight has been climbed, or when
// _MaxHight is reached; the heights are distances from where the jump began.
class PlatformerJump2DState : public State {
public:
    engine::Ref<engine::Rigidbody2D> _RB;
    FloatReference _JumpInput;
    FloatReference _JumpSpeed;     // m/s
    float _deltaJumpSpeed = 0.0f;  // m/s, the upward speed held now
    FloatReference _MaxHight;      // units
    FloatReference _MinHight;      // units
    FloatReference _HorizontalInput;
    FloatReference _MoveSpeed;  // m/s at full input
    engine::Ref<State> FallState;
    engine::Vector2 _StartPos;
    bool _Jumping = false;  // upward motion has been seen

    // How fast the held upward speed fades, in m/s per second.
    static constexpr float kJumpSpeedFade = 0.5f;

    void OnStart(StateMachine* machine) override;
    State* OnStateUpdate(StateMachine* machine) override;
    void OnStateFixedUpdate(StateMachine* machine) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    engine::Vector2 OwnPosition() const;

    // False while the jump speed cannot be read (its variable is not set): the rise then leaves
    // the vertical velocity alone.
    bool holdsRise_ = false;
};

}  // namespace QuorvelGameKit
