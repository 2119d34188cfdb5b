#pragma once

#include <string>

namespace engine {

class Reflector;

// A float that code sets on an animator by name (SetFloat/GetFloat); every animator starts
// with the controller's default.
struct AnimatorParameter {
    std::string name;
    float defaultFloat = 0.0f;

    void Reflect(Reflector& r);
};

}  // namespace engine
