#include "engine/tween/TweenTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace engine {

void RegisterTweenTypes(TypeRegistry&) {}

}  // namespace engine
