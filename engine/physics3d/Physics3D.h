#pragma once

#include <cstdint>
#include <limits>

#include "engine/math/Vector3.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics3d/RaycastHit3D.h"

namespace engine {

// Queries and settings of the current world's 3D physics (made on first use).
//
// Ray casts see the colliders as of the last physics step, plus every collider added or removed
// since (those are brought in first); transforms moved and shapes changed by code since the step
// are seen after SyncTransforms or the next step. Every query follows the rules of QueryFilter
// (layer mask, triggers unless the trigger interaction or queriesHitTriggers says otherwise, rays
// starting inside a collider's volume, rays without direction or length); a mesh collider is hit
// on its front faces only.
class Physics3D {
public:
    static constexpr int32_t kIgnoreRaycastLayer = QueryFilter::kIgnoreRaycastLayer;
    static constexpr int32_t DefaultRaycastLayers = QueryFilter::kDefaultRaycastLayers;
    static constexpr int32_t AllLayers = QueryFilter::kAllLayers;
    // Longer rays, infinite ones included, are cut to this length (and to the bounds of everything
    // in the world).
    static constexpr float kMaxRayDistance = QueryFilter::kMaxRayDistance;

    // The nearest collider along the ray within `maxDistance`; false (and `hit` cleared) when
    // none. A zero direction, or a distance that is not positive, finds nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                        RaycastHit3D& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit3D& hit);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same, with the hit third.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit3D& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void gravity(const Vector3& value);
    static bool queriesHitTriggers();
    static void queriesHitTriggers(bool value);
    // Changes one cell pair of the layer collision matrix.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Pushes every transform moved since the last step into the physics world now.
    static void SyncTransforms();
};

}  // namespace engine
