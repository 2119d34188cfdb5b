#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Turns its own object by the Euler angles (_X, _Y, _Z) every second, about its own axes.
class Rotate : public engine::Behaviour {
public:
    // degrees per second about the object's own axes
    FloatReference _X;
    FloatReference _Y;
    FloatReference _Z;

    void Update() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
