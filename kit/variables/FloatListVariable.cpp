/*
 * Exposes the list's description and its float settings to reflection.
 */
#include "kit/variables/FloatListVariable.h"

namespace QuorvelGameKit {

void FloatListVariable::Reflect(engine::Reflector& r) {
    r.Field("Description", Description);
    r.Field("Value", Value);
}

}  // namespace QuorvelGameKit
