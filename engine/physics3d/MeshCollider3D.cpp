/*
 * Describes a mesh collider by the identity and revision of its mesh, not by its triangles.
 */
#include "engine/physics3d/MeshCollider3D.h"

#include "engine/reflection/Reflector.h"

namespace engine {

ColliderShape MeshCollider3D::DescribeShape() const {
    ColliderShape shape = BaseShape(ColliderShape::Kind::Mesh);
    // With no mesh, the shape keeps its Mesh kind but a null pointer and zero identity fields.
    if (const Mesh* mesh = sharedMesh.Get()) {
        shape.mesh = mesh;
        shape.meshSlot = sharedMesh.SlotIndex();
        shape.meshGeneration = sharedMesh.Generation();
        // Taking the revision makes SameAs fail once the same mesh reports a new one.
        shape.meshRevision = mesh->revision();
    }
    return shape;
}

void MeshCollider3D::Reflect(Reflector& r) {
    Collider3D::Reflect(r);
    r.Field("sharedMesh", sharedMesh);
}

}  // namespace engine
