#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// One piece of a 2D collider's outline, in the collider's own space before its transform's
// scale is applied. Colliders describe themselves with these; the physics world turns them into
// the simulation's shapes.
struct Shape2D {
    enum class Kind { Box, Circle, Polyline };

    Kind kind = Kind::Box;
    Vector2 center;
    Vector2 size;                 // Box: full width and height
    float angle = 0.0f;           // Box: degrees, counter-clockwise
    float radius = 0.0f;          // Circle
    std::vector<Vector2> points;  // Polyline: an open line of two-sided segments
};

// Folds shape settings into a key that changes whenever one of them does (FNV-1a over their
// bits), so colliders can tell cheaply whether their outline must be rebuilt.
inline uint64_t MixShapeKey(uint64_t key, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        key ^= (bits >> (8 * i)) & 0xFFu;
        key *= 1099511628211ull;
    }
    return key;
}

inline uint64_t MixShapeKey(uint64_t key, std::initializer_list<float> values) {
    for (const float value : values) key = MixShapeKey(key, value);
    return key;
}

constexpr uint64_t kShapeKeySeed = 14695981039346656037ull;

}  // namespace engine
