/*
 * Hands one registry to each engine module's registration function in turn, scene types first and
 * navigation types last. The calls are unconditional, so their sequence is the registration order,
 * and moving one reorders what the registry lists.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics3d/Physics3DTypes.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterSceneTypes(registry);
    RegisterAudioTypes(registry);
    RegisterPhysics2DTypes(registry);
    RegisterPhysics3DTypes(registry);
    RegisterRenderingTypes(registry);
    RegisterUiTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterTweenTypes(registry);
    RegisterNavigationTypes(registry);
}

}  // namespace engine
