#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// A jump test meant to run as a parallel state (of a run state, say): switches to JumpState
// when _Input is pressed (exactly 1) after having been released (exactly 0) while on the ground.
// The ground is forgiving: it counts for kGraceTime seconds after its own ray stopped hitting,
// so a jump pressed just after running off a ledge still starts.
class PlatformerTryJump2DState : public State {
public:
    FloatReference _Input;
    bool Ground = false;
    float RaycastDistance = 0.0f;  // units
    engine::LayerMask Mask;
    bool _deltaGround = false;  // the ground was there at the last check: losing it starts the grace time
    engine::Ref<State> JumpState;
    bool IsButtonReady = false;

    static constexpr float kGraceTime = 0.2f;  // seconds

    State* OnStateUpdate(StateMachine* machine) override;
    void OnExit(StateMachine* machine) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    void CheckGround();
    void EndGrace(uint32_t grace);

    // Numbers the grace periods: only the latest may end the ground, and a ray that hits again
    // before its time is up cancels it, so an earlier period cannot cut a later one short.
    uint32_t graceCount_ = 0;
};

}  // namespace QuorvelGameKit
