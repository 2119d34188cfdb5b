#pragma once

#include "engine/physics3d/Collider3D.h"

namespace engine {

// A sphere; an unevenly scaled object scales its radius by the largest axis.
class SphereCollider3D : public Collider3D {
public:
    float radius = 0.5f;

    ColliderShape DescribeShape() const override;
    void Reflect(Reflector& r);
};

}  // namespace engine
