#pragma once

#include "engine/physics3d/Collider3D.h"

namespace engine {

// A box of `size`, in its object's axes (and scale).
class BoxCollider3D : public Collider3D {
public:
    Vector3 size = Vector3::one();

    ColliderShape DescribeShape() const override;
    void Reflect(Reflector& r);
};

}  // namespace engine
