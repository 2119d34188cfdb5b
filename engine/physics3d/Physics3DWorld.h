#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics3d/RaycastHit3D.h"

namespace engine {

class Collider3D;
class Rigidbody3D;
struct PhysicsSettings;

// The 3D physics of one world, over a Bullet discrete dynamics world. Made by the first physics
// component (or query) of a world; gravity and the layer collision matrix come from the
// project settings when the world has an asset database, else the defaults.
//
// Each fixed step, after FixedUpdate: bring in added, removed and reshaped colliders and changed
// body settings; push transforms moved by code; step; write the bodies' poses back to their
// objects; then deliver the trigger moments.
//
// Trigger moments. A trigger pair is a trigger collider overlapping another collider (trigger or
// not) where at least one of the two belongs to a Rigidbody3D. After each step every pair gets
// exactly one moment: OnTriggerEnter if it is new, OnTriggerStay if it went on, OnTriggerExit if
// it ended. Pairs are visited in the order of their colliders' instance ids (the smaller id of
// each pair first, then the larger); within a pair, the components of the first collider's object
// are called (with the other collider), in component order, then those of the second's. Only
// enabled components of active objects that override the moment are called.
// A pair that ends because one of its colliders leaves the world (disabled, its object
// deactivated or destroyed) sends OnTriggerExit at once, from inside that change, so the leaving
// collider is still valid as `other`; its own object's components get it only when they are
// still active and enabled (a disabled collider on an active object). When that happens while
// a step's moments are being delivered, whatever the step still owed the leaving collider's
// pairs is sent first, so no one sees an exit before its enter. Exits sent outside a fixed step
// see the frame's deltaTime.
class Physics3DWorld final : public WorldSystem {
public:
    Physics3DWorld();
    ~Physics3DWorld() override;
    Physics3DWorld(const Physics3DWorld&) = delete;
    Physics3DWorld& operator=(const Physics3DWorld&) = delete;

    // The physics of the current world, made on first use.
    static Physics3DWorld& Get();
    // The physics of the current world, or nullptr when it has none yet.
    static Physics3DWorld* Find();

    // Gravity and the layer collision matrix.
    void ApplySettings(const PhysicsSettings& settings);
    Vector3 gravity() const;
    void gravity(const Vector3& value);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void queriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
    // Row i: the layers that layer i collides with. Two layers collide when each row lets the
    // other in; an empty matrix (or a missing row) lets every layer in.
    void layerCollisionMatrix(std::vector<int32_t> rows);
    const std::vector<int32_t>& layerCollisionMatrix() const { return matrix_; }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool LayersCollide(int layer1, int layer2) const;

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit3D& hit, float maxDistance,
                 int32_t layerMask, QueryTriggerInteraction triggers);
    void SyncTransforms();

    // One physics step of `deltaTime` seconds (the world calls it in each fixed step).
    void OnFixedStep(float deltaTime) override;
    void OnWorldShutdown() override;

    std::size_t colliderCount() const;
    std::size_t bodyCount() const;

    // The Bullet side, defined where Bullet is included.
    struct Impl;

private:
    friend class Collider3D;
    friend class Rigidbody3D;

    void Register(Collider3D& collider);
    void Unregister(Collider3D& collider);
    void Register(Rigidbody3D& body);
    void Unregister(Rigidbody3D& body);

    std::unique_ptr<Impl> impl_;
    std::vector<int32_t> matrix_;
    bool queriesHitTriggers_ = true;
};

}  // namespace engine
