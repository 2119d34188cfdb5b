/*
 * Describes a sphere collider with its scale already worked into the radius.
 */
#include "engine/physics3d/SphereCollider3D.h"

#include <algorithm>
#include <cmath>

#include "engine/reflection/Reflector.h"

namespace engine {

ColliderShape SphereCollider3D::DescribeShape() const {
    ColliderShape shape = BaseShape(ColliderShape::Kind::Sphere);
    const Vector3& s = shape.scale;
    // Absolute values make mirrored scales count by size: radius 0.5 at scale (1, -3, 2) gives
    // 1.5.
    shape.radius = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return shape;
}

void SphereCollider3D::Reflect(Reflector& r) {
    Collider3D::Reflect(r);
    r.Field("radius", radius);
}

}  // namespace engine
