#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerCollisionMatrix.h"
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
// objects; then deliver the trigger and solid-contact moments.
//
// Trigger and solid moments follow TriggerTracker (engine/physics): after each step this world
// reports the pairs of colliders whose contact manifold has a point at or below zero distance,
// where one is a trigger (an object without contact response) and one belongs to a Rigidbody3D; the
// layer matrix has already kept apart what may not meet. It reports a solid pair (OnCollisionEnter,
// Stay, Exit) where neither is a trigger, at least one is on a dynamic body, and a component on
// either object overrides a solid moment; each point of the pair at or below zero distance is one
// contact, at the middle of Bullet's two surface points, its normal from the other collider towards
// the receiver. The parts of a compound body each touch on their own. A collider that leaves the
// world (disabled, its object deactivated or destroyed) ends its pairs through the tracker at once;
// exits sent outside a fixed step see the frame's deltaTime. The layer matrix, query filtering and
// pose-change rules are those of engine/physics too.
//
// A collider or body that stops keeps its proxy (its shape and Bullet object, or its Bullet
// body), out of the simulation and out of every pair list, and gets it back when it starts again;
// a shape is rebuilt then only if its description changed meanwhile. So a pooled object that
// comes back many times a second allocates nothing on our side; Bullet's broadphase still makes
// its own proxy for every object added to the world.
class Physics3DWorld final : public WorldSystem {
public:
    Physics3DWorld();
    ~Physics3DWorld() override;
    Physics3DWorld(const Physics3DWorld&) = delete;
    Physics3DWorld& operator=(const Physics3DWorld&) = delete;

    // Gravity and the layer collision matrix.
    void ApplySettings(const PhysicsSettings& settings);
    Vector3 gravity() const;
    void gravity(const Vector3& value);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void queriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
    // Row i: the layers that layer i collides with (see LayerCollisionMatrix); reads back all 32.
    void layerCollisionMatrix(const std::vector<int32_t>& rows);
    std::vector<int32_t> layerCollisionMatrix() const { return matrix_.Rows(); }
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
    // What Bullet holds after the last step, whoever listens: the points at or below zero distance
    // in the manifolds of solid objects where a dynamic body takes part (for measurements).
    std::size_t solidContactPointCount() const;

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
    LayerCollisionMatrix matrix_;
    bool queriesHitTriggers_ = true;
};

}  // namespace engine
