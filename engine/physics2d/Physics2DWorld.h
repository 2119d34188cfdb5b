#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// The 2D physics of one world, made on first use. Gravity and the layer collision matrix come
// from the project settings when the world has an asset database.
//
// Every fixed step: transforms that changed since the last step are pushed into the simulation,
// the simulation steps, moving bodies' poses are written back to their transforms, and trigger
// and solid contacts are reported.
//
// Trigger contacts follow TriggerTracker (engine/physics): this world reports, after each step, the
// touching pairs of its colliders where one is a sensor fixture and one is on a dynamic or
// kinematic Rigidbody2D, and their layers collide. Box2D makes contacts only where a dynamic body
// takes part; a kinematic body's overlaps with static and kinematic colliders are found by a query
// of each kinematic fixture's bounds. Solid pairs (OnCollisionEnter2D, Stay2D, Exit2D) come from
// Box2D's touching contacts between non-sensor fixtures (so a dynamic body takes part) that are
// enabled after the step, where a component on either object overrides a solid moment; each
// manifold point is one contact, its normal from the other collider towards the receiver. A contact
// a one-way collider lets through is disabled for that step, so a passing pair does not touch. A
// collider that stops (disabled, its object deactivated or destroyed) ends its pairs through the
// tracker at once. The layer matrix, query filtering and pose-change rules are those of
// engine/physics too.
//
// One-way colliders: when a solid contact with a one-way collider starts touching (Box2D's
// begin-contact callback, inside the step), the pair of colliders gets a verdict, kept until no
// contact between them touches any more (checked after each step): solid, or passing. The
// pre-solve callback disables every contact of a passing pair for that step. The verdict belongs
// to the pair, not to one contact, so pieces rebuilt in mid-pass (a new scale or shape) and the
// other pieces of a capsule keep it. A pair's two colliders are forgotten with either collider;
// the callbacks only read and write this list, never create or destroy bodies.
class Physics2DWorld final : public WorldSystem {
public:
    Physics2DWorld();
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    Vector2 gravity() const;
    void gravity(const Vector2& value);
    bool queriesHitTriggers() const;
    void queriesHitTriggers(bool value);
    bool LayersCollide(int layer1, int layer2) const;
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);

    bool Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask,
                 RaycastHit2D& hit) const;
    Collider2D* OverlapCircle(const Vector2& point, float radius, int32_t layerMask) const;

    // Bodies in the simulation, static colliders' bodies included.
    int BodyCount() const;
    // What Box2D holds after the last step, whoever listens: the manifold points of touching,
    // enabled contacts between solid fixtures (for measurements).
    int SolidContactPointCount() const;

    // The rotation's angle about Z in radians, counter-clockwise, from where it turns the X axis.
    static float AngleOf(const Quaternion& rotation);

    void OnFixedStep(float fixedDeltaTime) override;
    void OnWorldShutdown() override;

    // The Box2D side, defined where Box2D is included.
    struct Impl;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // The collider is being freed without having stopped (its world is going): no messages.
    void ForgetCollider(Collider2D& collider);
    void ApplyTrigger(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void DropThrough(Rigidbody2D& body);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
