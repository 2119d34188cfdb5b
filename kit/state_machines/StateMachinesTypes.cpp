#include "kit/state_machines/StateMachinesTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace QuorvelGameKit {

void RegisterStateMachinesTypes(engine::TypeRegistry& registry) { (void)registry; }

}  // namespace QuorvelGameKit
