#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Collider2D;

// The 2D physics queries and settings of the current world. Every query follows the rules of
// QueryFilter (layer mask, triggers while queriesHitTriggers() is on, rays starting inside a
// collider, rays without direction or length).
class Physics2D {
public:
    static constexpr int32_t AllLayers = QueryFilter::kAllLayers;
    static constexpr int32_t kIgnoreRaycastLayer = QueryFilter::kIgnoreRaycastLayer;
    static constexpr int32_t DefaultRaycastLayers = QueryFilter::kDefaultRaycastLayers;
    // Longer rays, including infinite ones, are cut to this length.
    static constexpr float kMaxRayDistance = QueryFilter::kMaxRayDistance;

    // The nearest collider along the ray within `distance`; false (and `hit` cleared) when none.
    // A zero direction, a negative or NaN distance find nothing.
    static bool Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask,
                        RaycastHit2D& hit);
    static bool Raycast(const Vector2& origin, const Vector2& direction, float distance, RaycastHit2D& hit);
    static bool Raycast(const Vector2& origin, const Vector2& direction, float distance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers);

    // A collider overlapping the circle, or nullptr.
    static Collider2D* OverlapCircle(const Vector2& point, float radius, int32_t layerMask = DefaultRaycastLayers);

    static Vector2 gravity();
    static void gravity(const Vector2& value);
    static bool queriesHitTriggers();
    static void queriesHitTriggers(bool value);
    // Whether objects on these two layers pass through each other (contacts and triggers).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
