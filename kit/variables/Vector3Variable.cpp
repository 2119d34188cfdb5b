/*
 * Offers the stored vector and the SetValueZero method to reflection by name.
 */
#include "kit/variables/Vector3Variable.h"

namespace QuorvelGameKit {

void Vector3Variable::Reflect(engine::Reflector& r) {
    r.Field("Value", Value);
    r.Method("SetValueZero", &Vector3Variable::SetValueZero);
}

}  // namespace QuorvelGameKit
