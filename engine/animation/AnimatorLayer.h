#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimatorState.h"

namespace engine {

class Reflector;

// One layer of a controller: its states, of which one plays at a time (two while a cross-fade
// runs), starting with the default state.
struct AnimatorLayer {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;

    void Reflect(Reflector& r);
};

}  // namespace engine
