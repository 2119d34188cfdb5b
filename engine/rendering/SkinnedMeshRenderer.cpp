/*
 * Reflects the inherited material list first, then the renderer's own mesh handle.
 */
#include "engine/rendering/SkinnedMeshRenderer.h"

#include "engine/reflection/Reflector.h"

namespace engine {

void SkinnedMeshRenderer::Reflect(Reflector& r) {
    MaterialRenderer::Reflect(r);
    r.Field("sharedMesh", sharedMesh);
}

}  // namespace engine
