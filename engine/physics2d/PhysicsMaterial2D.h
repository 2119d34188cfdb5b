#pragma once

#include <string_view>

#include "engine/core/DataAsset.h"

namespace engine {

class Reflector;

// How a 2D collider's surface meets others: named by a collider's `sharedMaterial`; a collider
// without one has the default surface (friction 0.4, no bounce). Where two colliders touch,
// their frictions combine as the square root of their product (so a friction of 0 on either side
// makes the contact frictionless) and the larger bounciness wins. Bounciness is the share of the
// approach speed kept after an impact; impacts slower than 1 m/s never bounce, so resting bodies
// settle. Values outside the ranges below are warned about by the colliders that use them and
// held to those ranges in the simulation (NaN counts as 0).
class PhysicsMaterial2D final : public DataAsset {
public:
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kMaxFriction = 1e6f;

    PhysicsMaterial2D() = default;

    float friction = kDefaultFriction;  // 0 (ice) and up, at most kMaxFriction
    float bounciness = 0.0f;            // 0 (no bounce) to 1 (keeps all its speed)

    // A new material owned by the current world.
    static PhysicsMaterial2D* Create(std::string_view name, float friction, float bounciness);

    // The values the simulation uses: the fields held to their ranges.
    float AppliedFriction() const;
    float AppliedBounciness() const;

    void Reflect(Reflector& r);
};

}  // namespace engine
