#pragma once

#include <cstdint>

#include "engine/physics3d/Collider3D.h"

namespace engine {

// A capsule along one of its object's axes (`direction` 0 X, 1 Y, 2 Z); `height` runs from end
// to end, caps included, and is never less than the diameter.
class CapsuleCollider3D : public Collider3D {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int32_t direction = 1;

    ColliderShape DescribeShape() const override;
    void Reflect(Reflector& r);
};

}  // namespace engine
