/*
 * Describes a box collider by its scaled half extents and reflects its size after the shared
 * collider fields.
 */
#include "engine/physics3d/BoxCollider3D.h"

#include <cmath>

#include "engine/reflection/Reflector.h"

namespace engine {

ColliderShape BoxCollider3D::DescribeShape() const {
    ColliderShape shape = BaseShape(ColliderShape::Kind::Box);
    const Vector3 scaled = Vector3::Scale(size, shape.scale);
    // A mirrored axis must not give a negative extent: size 2 at scale -3 becomes 3.
    shape.halfExtents = Vector3(std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)) * 0.5f;
    return shape;
}

void BoxCollider3D::Reflect(Reflector& r) {
    Collider3D::Reflect(r);
    r.Field("size", size);
}

}  // namespace engine
