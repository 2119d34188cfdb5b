/*
 * Lists the asset's single field for reflection under the name "Value".
 */
#include "kit/variables/TransformVariable.h"

namespace QuorvelGameKit {

void TransformVariable::Reflect(engine::Reflector& r) { r.Field("Value", Value); }

}  // namespace QuorvelGameKit
