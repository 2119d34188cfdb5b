#include "kit/combat/CombatTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/combat/AutoSpawner.h"
#include "kit/combat/Instantiate.h"
#include "kit/combat/PoolManager.h"

namespace QuorvelGameKit {

void RegisterCombatTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<PoolManager>();
    registry.RegisterComponent<Instantiate>();
    registry.RegisterComponent<AutoSpawner>();
}

}  // namespace QuorvelGameKit
