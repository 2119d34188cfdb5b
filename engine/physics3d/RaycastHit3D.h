#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class Collider3D;
class Rigidbody3D;
class Transform;

// What a ray cast met first. `collider` is valid until the scene next changes; keep a
// Ref<Collider3D> to hold on to it across frames.
struct RaycastHit3D {
    Vector3 point;
    // The surface's outward normal at the point (a triangle's front normal on mesh colliders).
    Vector3 normal;
    float distance = 0.0f;
    Collider3D* collider = nullptr;
    // The triangle of a mesh collider that was hit, else -1.
    int32_t triangleIndex = -1;

    Rigidbody3D* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
