#pragma once

#include "engine/core/Ref.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics3d/Collider3D.h"

namespace engine {

// The triangles of a mesh as a surface (not a solid): for static level geometry, or on a
// kinematic body. Its contacts are smoothed across the mesh's inner edges, so bodies slide over
// it as over one surface. Assigning another mesh (or editing this one and calling its
// MarkModified) rebuilds the shape before the next step; an unusable mesh leaves the collider
// without a shape and logs why.
class MeshCollider3D : public Collider3D {
public:
    Ref<Mesh> sharedMesh;

    ColliderShape DescribeShape() const override;
    void Reflect(Reflector& r);
};

}  // namespace engine
