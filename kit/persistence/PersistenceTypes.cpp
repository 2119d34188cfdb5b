#include "kit/persistence/PersistenceTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace QuorvelGameKit {

void RegisterPersistenceTypes(engine::TypeRegistry&) {}

}  // namespace QuorvelGameKit
