/*
 * Makes the 2D body, the four concrete colliders and the surface material known to the type
 * registry. Collider2D itself is not listed: it is abstract, so no object of it can be created.
 */
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

void RegisterPhysics2DTypes(TypeRegistry& registry) {
    registry.RegisterComponent<Rigidbody2D>();
    registry.RegisterComponent<BoxCollider2D>();
    registry.RegisterComponent<CircleCollider2D>();
    registry.RegisterComponent<CapsuleCollider2D>();
    registry.RegisterComponent<EdgeCollider2D>();
    registry.RegisterAsset<PhysicsMaterial2D>();
}

}  // namespace engine
