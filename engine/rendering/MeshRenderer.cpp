#include "engine/rendering/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/reflection/Reflector.h"
#include "engine/rendering/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.Get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const Mesh* drawn = mesh();
    if (drawn == nullptr) {
        const Vector3 origin = toWorld.MultiplyPoint3x4(Vector3::zero());
        return {origin, origin};
    }
    const Bounds local = drawn->bounds();
    Bounds world{toWorld.MultiplyPoint3x4(local.min), toWorld.MultiplyPoint3x4(local.min)};
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 point{(corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                            (corner & 4) ? local.max.z : local.min.z};
        world.Encapsulate(toWorld.MultiplyPoint3x4(point));
    }
    return world;
}

void MeshRenderer::Reflect(Reflector& /*r*/) {}

}  // namespace engine
