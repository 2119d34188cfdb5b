#include "kit/variables/IntVariable.h"

namespace QuorvelGameKit {

// Unsigned addition wraps by definition, and converting back is modular, so no signed overflow.
void IntVariable::AddValue(int _value) {
    Value = static_cast<int32_t>(static_cast<uint32_t>(Value) + static_cast<uint32_t>(_value));
}

void IntVariable::Reflect(engine::Reflector& r) {
    r.Field("Value", Value);
    r.Method("SetValue", &IntVariable::SetValue);
    r.Method("AddValue", &IntVariable::AddValue);
}

}  // namespace QuorvelGameKit
