#include "kit/variables/VariablesTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace QuorvelGameKit {

void RegisterVariablesTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace QuorvelGameKit
