#pragma once

#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

class FloatVariable;

// The constant-or-variable float used for the operands of an advanced FloatReference.
struct SubFloatReference {
    bool Type = true;  // true: Constance; false: Variable
    float Constance = 0.0f;
    engine::Ref<FloatVariable> Variable;

    // A variable is read through its computed value, but written into its stored one.
    float Value() const;
    void Value(float value);

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
