#include "kit/logic/LogicTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace QuorvelGameKit {

void RegisterLogicTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace QuorvelGameKit
