/*
 * Exposes the shared flag's single value to reflection.
 */
#include "kit/variables/BoolVariable.h"

namespace QuorvelGameKit {

void BoolVariable::Reflect(engine::Reflector& r) { r.Field("Value", Value); }

}  // namespace QuorvelGameKit
