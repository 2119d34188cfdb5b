/*
 * Each query looks the state up again by layer and index in the controller; with no controller or
 * no state found, the name is empty and IsName is false even for an empty string.
 */
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

std::string_view AnimatorStateInfo::name() const {
    const AnimatorController* controller = controller_.Get();
    const AnimatorState* state = controller ? controller->StateAt(layer_, state_) : nullptr;
    return state ? std::string_view(state->name) : std::string_view();
}

bool AnimatorStateInfo::IsName(std::string_view value) const {
    const AnimatorController* controller = controller_.Get();
    const AnimatorState* state = controller ? controller->StateAt(layer_, state_) : nullptr;
    return state && state->name == value;
}

}  // namespace engine
