/*
 * Hands NavMeshSource, the one component type registered here, to the caller's type registry.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/navigation/NavMeshSource.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& registry) { registry.RegisterComponent<navigation::NavMeshSource>(); }

}  // namespace engine
