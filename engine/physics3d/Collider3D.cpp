/*
 * Ties a 3D collider's lifetime to the physics world and supplies what its shapes share. Enabling
 * records the current world in world_ and registers there; disabling unregisters but leaves world_
 * set, so that a parked proxy can still be released by the world that keeps it. Derived colliders
 * start from BaseShape and add their own dimensions.
 */
#include "engine/physics3d/Collider3D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PushedPose.h"
#include "engine/physics3d/Physics3DRecords.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/RaycastHit3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/reflection/Reflector.h"

namespace engine {

bool ColliderShape::SameAs(const ColliderShape& other) const {
    // The mesh's address alone would not do: slot and generation tell apart a new mesh at a reused
    // address, and the revision shows an edit in place.
    return kind == other.kind && SameExactly(center, other.center) && SameExactly(halfExtents, other.halfExtents) &&
           radius == other.radius && height == other.height && direction == other.direction &&
           SameExactly(scale, other.scale) && mesh == other.mesh && meshSlot == other.meshSlot &&
           meshGeneration == other.meshGeneration && meshRevision == other.meshRevision;
}

Rigidbody3D* Collider3D::attachedRigidbody() const {
    return proxy_ && proxy_->body ? proxy_->body->rigidbody : nullptr;
}

ColliderShape Collider3D::BaseShape(ColliderShape::Kind kind) const {
    ColliderShape shape;
    shape.kind = kind;
    shape.scale = transform()->lossyScale();
    // Scaled per axis but not rotated: centre (1, 0, 0) at scale 2 gives (2, 0, 0).
    shape.center = Vector3::Scale(center, shape.scale);
    return shape;
}

void Collider3D::Reflect(Reflector& r) {
    r.Field("isTrigger", isTrigger);
    r.Field("center", center);
}

void Collider3D::OnEnable() {
    Physics3DWorld& world = World::Current().GetOrAddSystem<Physics3DWorld>();
    // This must come before world_ is overwritten, as the parked proxy belongs to the earlier
    // world and could not be reached afterwards.
    if (parked_ && world_ != &world) world_->impl_->DropParked(*this);
    world_ = &world;
    world_->Register(*this);
}

void Collider3D::OnDisable() {
    if (world_) world_->Unregister(*this);
}

Collider3D::~Collider3D() {
    // A collider that was never enabled has no world and nothing to release.
    if (!world_) return;
    world_->impl_->RemoveCollider(*this, false, false);
    world_->impl_->DropParked(*this);
}

Rigidbody3D* RaycastHit3D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit3D::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
