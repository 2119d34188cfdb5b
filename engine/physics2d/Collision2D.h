#pragma once

#include <span>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

class Rigidbody2D;

// One point where two solid 2D colliders touch, in world space: the normal points from the
// other collider towards the receiver, and the separation is negative while they overlap.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.0f;
};

// What a solid-contact moment tells the receiving object about the 2D collider it touches. The
// contact points are valid only during the moment's call; a component that keeps them copies
// them.
class Collision2D {
public:
    Collider2D* collider = nullptr;            // the other collider
    Rigidbody2D* rigidbody = nullptr;          // the other collider's body, or none
    Vector2 relativeVelocity;                  // the other's velocity minus the receiver's, as the step began
    std::span<const ContactPoint2D> contacts;  // empty in an exit

    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

}  // namespace engine
