#include "engine/ui/UiTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace engine {

void RegisterUiTypes(TypeRegistry&) {}

}  // namespace engine
