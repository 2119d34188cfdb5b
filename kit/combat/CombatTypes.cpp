#include "kit/combat/CombatTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace QuorvelGameKit {

void RegisterCombatTypes(engine::TypeRegistry& registry) { (void)registry; }

}  // namespace QuorvelGameKit
