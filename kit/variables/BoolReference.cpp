/*
 * Exposes the flag setting's source switch, constant and shared variable to reflection.
 */
#include "kit/variables/BoolReference.h"

namespace QuorvelGameKit {

void BoolReference::Reflect(engine::Reflector& r) {
    r.Field("IsConstant", IsConstant);
    r.Field("Constance", Constance);
    r.Field("Variable", Variable);
}

}  // namespace QuorvelGameKit
