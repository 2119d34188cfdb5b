/*
 * Gives and stores a 3-vector that comes from a constant, a shared variable or three float
 * settings.
 */
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

engine::Vector3 Vector3Reference::Value() const {
    if (Type == 0) return Constance;
    if (Type == 1 && Variable) return Variable->Value;
    // Read one by one into locals to fix the order x, y, z. C++ leaves the order of constructor
    // arguments open, which would matter when the parts draw random numbers.
    const float x = X.Value();
    const float y = Y.Value();
    const float z = Z.Value();
    return engine::Vector3(x, y, z);
}

void Vector3Reference::Value(const engine::Vector3& value) {
    if (Type == 0)
        Constance = value;
    else if (Type == 1)
        Variable->Value = value;
}

void Vector3Reference::Reflect(engine::Reflector& r) {
    r.Field("Type", Type);
    r.Field("Constance", Constance);
    r.Field("Variable", Variable);
    r.Field("X", X);
    r.Field("Y", Y);
    r.Field("Z", Z);
}

}  // namespace QuorvelGameKit
