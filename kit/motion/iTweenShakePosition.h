#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Shakes the world position of `Target` by up to (X, Y, Z) for `Time` seconds when
// _ShakeObject is called.
class iTweenShakePosition : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Target;
    FloatReference X;
    FloatReference Y;
    FloatReference Z;
    FloatReference Time;  // seconds

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    // Without a live Target and readable settings, nothing starts.
    void _ShakeObject();
};

}  // namespace QuorvelGameKit
