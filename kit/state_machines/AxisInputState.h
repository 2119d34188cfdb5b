#pragma once

#include <string>
#include <vector>

#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Follows a named input axis into a float setting while current: towards the axis value at the
// rate Sensitive while the axis is off 0, back to 0 at the rate Gravity while it rests.
class AxisInputState : public State {
public:
    std::string InputName;     // an axis of the project's input settings
    FloatReference Value;      // written
    FloatReference Sensitive;  // per second
    FloatReference Gravity;    // per second
    bool ResetValueWhenExit = false;

    State* OnStateUpdate(StateMachine* machine) override;
    void OnExit(StateMachine* machine) override;

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
