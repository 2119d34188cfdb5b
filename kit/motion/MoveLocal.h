#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Translates its own object by (_X, _Y, _Z) every second along its own axes.
class MoveLocal : public engine::Behaviour {
public:
    // units per second along the object's own axes
    FloatReference _X;
    FloatReference _Y;
    FloatReference _Z;

    void Update() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
