#include "kit/ui/UiTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace QuorvelGameKit {

void RegisterUiKitTypes(engine::TypeRegistry&) {}

}  // namespace QuorvelGameKit
