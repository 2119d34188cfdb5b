#pragma once

// What a query of a physics world (a ray cast, an overlap test) considers, in both worlds:
// - a collider whose object's layer is in the query's layer mask; the default mask of the
//   queries is every layer but 2, "Ignore Raycast". The layer collision matrix plays no part;
// - trigger colliders like solid ones, unless the query or the world's queriesHitTriggers
//   setting (on by default) says otherwise;
// - a ray that starts inside a collider (or on its outline) never reports that collider, only
//   colliders it enters later; the worlds test this against their own shapes;
// - a ray with no direction, or with a distance that is not positive (NaN included), finds
//   nothing; a longer ray than kMaxRayDistance, an infinite one included, is cut to it.

#include <cstdint>

#include "engine/physics/QueryTriggerInteraction.h"

namespace engine {

class QueryFilter {
public:
    static constexpr int32_t kAllLayers = -1;
    static constexpr int32_t kIgnoreRaycastLayer = 2;
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kMaxRayDistance = 1.0e6f;

    QueryFilter(int32_t layerMask, bool hitTriggers)
        : layerMask_(static_cast<uint32_t>(layerMask)), hitTriggers_(hitTriggers) {}
    // A query's trigger interaction, resolved against the world's queriesHitTriggers setting.
    QueryFilter(int32_t layerMask, QueryTriggerInteraction triggers, bool queriesHitTriggers)
        : QueryFilter(layerMask, triggers == QueryTriggerInteraction::Collide ||
                                     (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers)) {}

    // `layerBits`: the collider's layer as a bit (LayerCollisionMatrix::Bit).
    bool Accepts(uint32_t layerBits, bool isTrigger) const {
        return (layerMask_ & layerBits) != 0 && (hitTriggers_ || !isTrigger);
    }
    bool hitTriggers() const { return hitTriggers_; }

    // How far a ray reaches: 0 when it finds nothing, else `distance` cut to kMaxRayDistance.
    static float RayReach(float distance, bool hasDirection) {
        if (!hasDirection || !(distance > 0.0f)) return 0.0f;
        return distance < kMaxRayDistance ? distance : kMaxRayDistance;
    }

private:
    uint32_t layerMask_;
    bool hitTriggers_;
};

}  // namespace engine
