#include "engine/navigation/NavigationTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry&) {}

}  // namespace engine
