/*
 * Holds a whole-number setting whose reads and writes both follow IsConstant, so a written value
 * is the one read back.
 */
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/IntVariable.h"

namespace QuorvelGameKit {

// A whole-number setting: a constant or a shared IntVariable.
struct IntReference {
    bool IsConstant = true;
    int32_t Constance = 0;
    engine::Ref<IntVariable> Variable;

    // Variable must be set whenever IsConstant is false, as it is followed unchecked.
    int32_t Value() const { return IsConstant ? Constance : Variable->Value; }
    // Writing through a shared variable changes the number for every reference that reads it.
    void Value(int32_t value) {
        if (IsConstant)
            Constance = value;
        else
            Variable->Value = value;
    }

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
