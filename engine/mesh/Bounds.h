/*
 * An axis-aligned box that answers size and containment queries and grows to take in points;
 * containment includes the boundary, so a box of zero size still contains its one point.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box given by its corners.
struct Bounds {
    Vector3 min;
    Vector3 max;

    constexpr Vector3 center() const { return (min + max) * 0.5f; }
    constexpr Vector3 size() const { return max - min; }
    constexpr Vector3 extents() const { return (max - min) * 0.5f; }
    constexpr bool Contains(const Vector3& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
               point.z <= max.z;
    }
    // Seed both corners with a first point, since a default box already contains the origin.
    constexpr void Encapsulate(const Vector3& point) {
        min = Vector3::Min(min, point);
        max = Vector3::Max(max, point);
    }
};

}  // namespace engine
