#include "engine/physics2d/Physics2DTypes.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

void RegisterPhysics2DTypes(TypeRegistry& registry) {
    registry.RegisterComponent<Rigidbody2D>("Rigidbody2D");
    registry.RegisterComponent<BoxCollider2D>("BoxCollider2D");
    registry.RegisterComponent<CircleCollider2D>("CircleCollider2D");
    registry.RegisterComponent<CapsuleCollider2D>("CapsuleCollider2D");
    registry.RegisterComponent<EdgeCollider2D>("EdgeCollider2D");
}

}  // namespace engine
