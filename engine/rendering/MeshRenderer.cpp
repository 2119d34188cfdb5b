/*
 * Finds the mesh to draw through the object's MeshFilter and keeps the filter's handle for later
 * calls.
 */
#include "engine/rendering/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/reflection/Reflector.h"
#include "engine/rendering/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = filter_.Get();
    // Also true while no filter was found, so one added later is picked up.
    if (filter == nullptr) {
        filter = GetComponent<MeshFilter>();
        filter_ = const_cast<MeshFilter*>(filter);
    }
    return filter ? filter->sharedMesh.Get() : nullptr;
}

Renderer::Geometry MeshRenderer::CurrentGeometry() const { return GeometryOf(mesh()); }

void MeshRenderer::Reflect(Reflector& r) { MaterialRenderer::Reflect(r); }

}  // namespace engine
