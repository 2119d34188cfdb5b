#pragma once

#include <string>

namespace engine {

class Reflector;

// A point in a clip at which the animator calls `functionName` with `stringParameter` on every
// component of its object that offers that method.
struct AnimationMarker {
    float time = 0.0f;  // seconds from the clip's start, in [0, length]
    std::string functionName;
    std::string stringParameter;

    void Reflect(Reflector& r);
};

}  // namespace engine
