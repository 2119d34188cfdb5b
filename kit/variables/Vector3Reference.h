#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/Vector3Variable.h"

namespace QuorvelGameKit {

// A 3-vector setting: a constant, a shared Vector3Variable, or built from three float settings.
struct Vector3Reference {
    // 0: Constance; 1: Variable (built from X, Y, Z while no variable is set); any other value:
    // built from X, Y, Z.
    int32_t Type = 0;
    engine::Vector3 Constance;
    engine::Ref<Vector3Variable> Variable;
    FloatReference X;
    FloatReference Y;
    FloatReference Z;

    engine::Vector3 Value() const;
    // The built form has nowhere to store a vector: such writes are ignored.
    void Value(const engine::Vector3& value);

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
