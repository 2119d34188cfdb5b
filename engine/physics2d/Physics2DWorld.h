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
// contacts are reported.
//
// Trigger contacts. A pair of colliders touches as a trigger pair when at least one of them is
// a trigger and at least one of them is on a dynamic or kinematic Rigidbody2D, and their layers
// collide. Each step every touching pair sends exactly one of OnTriggerEnter2D (first step it
// touches), OnTriggerStay2D (later steps) or OnTriggerExit2D (first step it no longer touches),
// pairs in the order of their colliders' instance ids (lower id first, then the other id). Each
// message goes to the components of the first collider's object, in component order, then to
// those of the other collider's object, each with the opposite collider. Only active objects'
// components (and of behaviours, only enabled ones) that override the moment are called.
//
// A pair that ends because a collider stops (disabled, its object deactivated, either destroyed)
// sends its exit at once, while both colliders are still valid; a stopping object's own
// components are inactive by then and get nothing. When that happens during the step's trigger
// messages, whatever the step still owed the stopping collider is sent first, so no one sees an
// exit before its enter.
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

    // The rotation's angle about Z in radians, counter-clockwise, from where it turns the X axis.
    static float AngleOf(const Quaternion& rotation);

    void OnFixedStep(float fixedDeltaTime) override;
    void OnWorldShutdown() override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // The collider is being freed without having stopped (its world is going): no messages.
    void ForgetCollider(Collider2D& collider);
    void ApplyTrigger(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
