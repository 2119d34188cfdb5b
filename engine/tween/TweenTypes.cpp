#include "engine/tween/TweenTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace engine {

// Tweens are records held by the world's TweenSystem, not components, so files create none of
// them. What scene content does see of tweening are the EaseType and LoopType enumerations,
// which reach the schema and the catalogue through the fields that hold them.
void RegisterTweenTypes(TypeRegistry&) {}

}  // namespace engine
