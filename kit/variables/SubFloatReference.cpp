/*
 * Reads and writes one float operand, in its own constant or in a shared FloatVariable. Variable
 * must be set while Type is false, which ReferenceChecks can test beforehand.
 */
#include "kit/variables/SubFloatReference.h"

#include "kit/variables/FloatVariable.h"

namespace QuorvelGameKit {

float SubFloatReference::Value() const { return Type ? Constance : Variable->GetSet(); }

void SubFloatReference::Value(float value) {
    if (Type)
        Constance = value;
    else
        Variable->Value = value;
}

void SubFloatReference::Reflect(engine::Reflector& r) {
    r.Field("Type", Type);
    r.Field("Constance", Constance);
    r.Field("Variable", Variable);
}

}  // namespace QuorvelGameKit
