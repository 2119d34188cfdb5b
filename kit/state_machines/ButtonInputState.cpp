/*
 * Polls one button per frame and turns its press and release into state changes by assigning the
 * machine's CurrentState. The switch does not travel through the return value, which is whatever
 * the base update gives.
 */
#include "kit/state_machines/ButtonInputState.h"

#include "engine/input/Input.h"
#include "kit/state_machines/StateMachine.h"

namespace QuorvelGameKit {

void ButtonInputState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("InputName", InputName);
    r.Field("ButtonDownState", ButtonDownState);
    r.Field("ButtonUpState", ButtonUpState);
}

State* ButtonInputState::OnStateUpdate(StateMachine* machine) {
    if (!InputName.empty()) {
        // The target state is tested first, so a press or release with no state assigned leaves
        // CurrentState alone instead of clearing it.
        if (ButtonDownState && engine::Input::GetButtonDown(InputName)) machine->CurrentState = ButtonDownState;
        if (ButtonUpState && engine::Input::GetButtonUp(InputName)) machine->CurrentState = ButtonUpState;
    }
    return State::OnStateUpdate(machine);
}

void ButtonInputState::CollectWarnings(std::vector<std::string>& warnings) const {
    if (InputName.empty()) warnings.push_back("InputName is empty: the state reads no button");
    // One of the two is enough for a working setup, so only the lack of both is reported.
    if (!ButtonDownState && !ButtonUpState)
        warnings.push_back("neither ButtonDownState nor ButtonUpState is set: the state never switches");
}

}  // namespace QuorvelGameKit
