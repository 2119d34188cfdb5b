#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/ColliderShape.h"

namespace engine {

class Physics3DWorld;
class Reflector;
class Rigidbody3D;
struct ColliderProxy3D;

// Base of the 3D colliders. A collider belongs to the nearest Rigidbody3D on its object or
// above it; without one it is static and follows its transform. A trigger collider does not
// collide: it reports the colliders it overlaps through OnTriggerEnter/Stay/Exit. A disabled
// collider, or one on an inactive object, is not in the physics world at all (the world keeps
// what it built for it, out of the simulation, until it starts again or is destroyed).
class Collider3D : public Behaviour {
public:
    bool isTrigger = false;
    // The shape's centre in the object's own axes.
    Vector3 center = Vector3::zero();

    Rigidbody3D* attachedRigidbody() const;

    // The shape as the physics world should build it now.
    virtual ColliderShape DescribeShape() const = 0;

    void Reflect(Reflector& r);

    void OnEnable() override;
    void OnDisable() override;
    ~Collider3D() override;

protected:
    Collider3D() = default;
    // The parts every shape shares: kind, scaled centre, scale.
    ColliderShape BaseShape(ColliderShape::Kind kind) const;

private:
    friend class Physics3DWorld;
    Physics3DWorld* world_ = nullptr;
    ColliderProxy3D* proxy_ = nullptr;   // while in the world
    ColliderProxy3D* parked_ = nullptr;  // while stopped: kept by world_ for the next start
};

}  // namespace engine
