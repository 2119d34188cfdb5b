#pragma once

#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/BoolVariable.h"

namespace QuorvelGameKit {

// A flag setting: a constant or a shared BoolVariable.
struct BoolReference {
    bool IsConstant = true;
    bool Constance = false;
    engine::Ref<BoolVariable> Variable;

    bool Value() const { return IsConstant ? Constance : Variable->Value; }
    void Value(bool value) {
        if (IsConstant)
            Constance = value;
        else
            Variable->Value = value;
    }

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
