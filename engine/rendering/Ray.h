#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half line; direction is unit length when it comes from a camera.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
