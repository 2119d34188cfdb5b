/*
 * Adds the 3D physics components to a type registry, one call for the rigid body and one for each
 * collider kind, after RegisterMeshTypes has put the mesh types into the same registry.
 */
#include "engine/physics3d/Physics3DTypes.h"

#include "engine/mesh/MeshTypes.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/CapsuleCollider3D.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

void RegisterPhysics3DTypes(TypeRegistry& registry) {
    RegisterMeshTypes(registry);
    registry.RegisterComponent<Rigidbody3D>();
    registry.RegisterComponent<BoxCollider3D>();
    registry.RegisterComponent<SphereCollider3D>();
    registry.RegisterComponent<CapsuleCollider3D>();
    registry.RegisterComponent<MeshCollider3D>();
}

}  // namespace engine
