#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

// Everything a collider's physical shape is built from, with the object's scale applied. The
// physics world compares it with the one it built from before each step and rebuilds the
// shape when any part differs (bit for bit).
struct ColliderShape {
    enum class Kind : uint8_t { None, Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::None;
    Vector3 center;          // in the collider's object, scaled
    Vector3 halfExtents;     // box
    float radius = 0.0f;     // sphere, capsule
    float height = 0.0f;     // capsule: from end to end, caps included
    int32_t direction = 1;   // capsule axis: 0 X, 1 Y, 2 Z
    Vector3 scale{1, 1, 1};  // mesh: applied to the vertices
    const Mesh* mesh = nullptr;
    uint32_t meshSlot = 0;
    uint32_t meshGeneration = 0;
    uint32_t meshRevision = 0;

    bool SameAs(const ColliderShape& other) const;
};

}  // namespace engine
