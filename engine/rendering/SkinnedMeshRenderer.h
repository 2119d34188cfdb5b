#pragma once

#include "engine/core/Ref.h"
#include "engine/mesh/Bounds.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/MaterialRenderer.h"

namespace engine {

class Reflector;

// Draws `sharedMesh` with its materials. The engine has no bones or blend shapes, so the mesh
// is drawn as it is, rigidly under the object's transform; the type exists so content and
// components that address skinned renderers (material swaps, visibility) work unchanged.
class SkinnedMeshRenderer : public MaterialRenderer {
public:
    Ref<Mesh> sharedMesh;

    void Reflect(Reflector& r);

protected:
    Geometry CurrentGeometry() const override { return GeometryOf(sharedMesh.Get()); }
    Bounds LocalBounds() const override { return LocalBoundsOf(sharedMesh.Get()); }
};

}  // namespace engine
