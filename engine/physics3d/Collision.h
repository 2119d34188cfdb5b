#pragma once

#include <span>

#include "engine/math/Vector3.h"
#include "engine/physics3d/Collider3D.h"

namespace engine {

class Rigidbody3D;

// One point where two solid colliders touch, in world space: the normal points from the other
// collider towards the receiver, and the separation is negative while they overlap.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
};

// What a solid-contact moment tells the receiving object about the collider it touches. The
// contact points are valid only during the moment's call; a component that keeps them copies
// them.
class Collision {
public:
    Collider3D* collider = nullptr;          // the other collider
    Rigidbody3D* rigidbody = nullptr;        // the other collider's body, or none
    Vector3 relativeVelocity;                // the other's velocity minus the receiver's, as the step began
    std::span<const ContactPoint> contacts;  // empty in an exit

    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

}  // namespace engine
