/*
 * Registers the data pack's manager and the variable store as components in the registry passed
 * in.
 */
#include "kit/persistence/PersistenceTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/persistence/GameData.h"
#include "kit/persistence/GameManager.h"

namespace QuorvelGameKit {

void RegisterPersistenceTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<GameManager>();
    registry.RegisterComponent<GameData>();
}

}  // namespace QuorvelGameKit
