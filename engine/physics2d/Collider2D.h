#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PushedPose.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/Shape2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2DWorld;
class Reflector;
class Rigidbody2D;

// Base of the 2D colliders. An enabled collider on an active object takes part in the 2D
// physics: on the nearest Rigidbody2D at or above its object, or, without one, as a static
// collider that follows its transform. Shape settings and transforms changed by code reach the
// simulation at the next physics step; `isTrigger` changes at once.
//
// The outline follows the object's world scale with its sign: a negative scale on X (a character
// turned to face left) mirrors offsets and points to the other side of the object.
//
// A one-way collider (`oneWay`) is solid only for colliders that meet it from above: from its
// own +Y side (its object's up, turned over by a negative Y scale), moving toward or along its
// surface. One that first touches it from below or from the side, or moving away from its
// surface, passes through until it no longer touches it at all; so a character jumps up through
// a platform and lands on it, and walks through its ends. `Rigidbody2D::DropThrough` lets a body
// standing on such colliders fall through them. `oneWay` has no effect on a trigger.
class Collider2D : public Behaviour {
public:
    Vector2 offset;
    // The surface; none: the default one (see PhysicsMaterial2D). Changes, and changes to the
    // material's fields, apply from the next physics step.
    Ref<PhysicsMaterial2D> sharedMaterial;
    bool oneWay = false;

    bool isTrigger() const { return isTrigger_; }
    // A trigger reports contacts and lets everything pass through; a solid collider collides.
    void isTrigger(bool value);

    // The body this collider moves with, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }

    // Appends the collider's outline in its own space (offset included, scale not).
    virtual void AppendShapes(std::vector<Shape2D>& shapes) const = 0;
    // Changes whenever a setting that AppendShapes reads changes (see MixShapeKey).
    virtual uint64_t ShapeKey() const = 0;

    void Reflect(Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider2D() override;

protected:
    Collider2D() = default;

private:
    friend class Physics2DWorld;

    bool isTrigger_ = false;

    // Simulation state, kept by the physics world while the collider is running.
    Physics2DWorld* physics_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    int appliedLayer_ = 0;
    uint64_t appliedShapeKey_ = 0;
    Vector3 appliedScale_;
    float appliedFriction_ = PhysicsMaterial2D::kDefaultFriction;
    float appliedBounciness_ = 0.0f;
    Vector2 oneWayUp_;   // the one-way side in its body's frame
    PushedPose pushed_;  // of the static body
};

}  // namespace engine
