#include "kit/KitTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics3d/Physics3DTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/scene/EngineTypes.h"
#include "kit/timing/TimingTypes.h"
#include "kit/variables/VariablesTypes.h"

namespace QuorvelGameKit {

void RegisterKitTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes();
    engine::RegisterAudioTypes(registry);
    engine::RegisterPhysics2DTypes(registry);
    engine::RegisterPhysics3DTypes(registry);
    engine::RegisterRenderingTypes(registry);
    RegisterTimingTypes(registry);
    RegisterVariablesTypes(registry);
}

}  // namespace QuorvelGameKit
