#pragma once

#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"

namespace QuorvelGameKit {

// Ground detection for the platformer states: every update (and whenever RaycastCheck is
// called) casts a ray from its own object's position straight down, RaycastDistance long,
// against Mask, and keeps in Hit whether it met anything. The idle and run states name it as
// their GroundCheckState.
class Raycast2DState : public State {
public:
    bool Hit = false;
    float RaycastDistance = 0.0f;  // units
    engine::LayerMask Mask;

    void RaycastCheck();

    State* OnStateUpdate(StateMachine* machine) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
