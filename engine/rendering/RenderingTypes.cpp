#include "engine/rendering/RenderingTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"

namespace engine {

void RegisterRenderingTypes(TypeRegistry& registry) {
    registry.RegisterComponent<Camera>("Camera");
    registry.RegisterComponent<MeshFilter>("MeshFilter");
    registry.RegisterComponent<MeshRenderer>("MeshRenderer");
}

}  // namespace engine
