#include "kit/KitTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics3d/Physics3DTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/scene/EngineTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "kit/persistence/PersistenceTypes.h"
#include "kit/timing/TimingTypes.h"
#include "kit/ui/UiTypes.h"
#include "kit/variables/VariablesTypes.h"

namespace QuorvelGameKit {

void RegisterKitTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes();
    engine::RegisterAudioTypes(registry);
    engine::RegisterPhysics2DTypes(registry);
    engine::RegisterPhysics3DTypes(registry);
    engine::RegisterRenderingTypes(registry);
    engine::RegisterUiTypes(registry);
    engine::RegisterAnimationTypes(registry);
    engine::RegisterTweenTypes(registry);
    engine::RegisterNavigationTypes(registry);
    RegisterTimingTypes(registry);
    RegisterVariablesTypes(registry);
    RegisterPersistenceTypes(registry);
    RegisterUiKitTypes(registry);
}

}  // namespace QuorvelGameKit
