#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"

namespace QuorvelGameKit {

// Switches the machine when a named input button goes down or up; a press and a release in one
// frame end in ButtonUpState.
class ButtonInputState : public State {
public:
    std::string InputName;  // a button of the project's input settings
    engine::Ref<State> ButtonDownState;
    engine::Ref<State> ButtonUpState;

    State* OnStateUpdate(StateMachine* machine) override;

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
