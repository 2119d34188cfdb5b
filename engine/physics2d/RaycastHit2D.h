#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;

// What a 2D ray cast found. `collider` is valid until that collider is destroyed; keep a
// Ref<Collider2D> to hold on to it across frames.
struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    // The hit's place along the ray as a share of the distance asked for, in [0, 1].
    float fraction = 0.0f;
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
