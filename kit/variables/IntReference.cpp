/*
 * Exposes the whole-number setting's source switch, constant and shared variable to reflection.
 */
#include "kit/variables/IntReference.h"

namespace QuorvelGameKit {

void IntReference::Reflect(engine::Reflector& r) {
    r.Field("IsConstant", IsConstant);
    r.Field("Constance", Constance);
    r.Field("Variable", Variable);
}

}  // namespace QuorvelGameKit
