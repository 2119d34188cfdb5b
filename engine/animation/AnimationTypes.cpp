#include "engine/animation/AnimationTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry&) {}

}  // namespace engine
