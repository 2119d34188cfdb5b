/*
 * Describes a capsule collider with the object's scale worked into its radius and height.
 */
#include "engine/physics3d/CapsuleCollider3D.h"

#include <algorithm>
#include <cmath>

#include "engine/reflection/Reflector.h"

namespace engine {

ColliderShape CapsuleCollider3D::DescribeShape() const {
    ColliderShape shape = BaseShape(ColliderShape::Kind::Capsule);
    // An out-of-range direction falls back to Y, keeping the indexing below within three
    // components.
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const Vector3& s = shape.scale;
    // The larger of the two cross scales keeps the section round: scales 1 and 3 turn radius 0.5
    // into 1.5.
    const float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
    shape.direction = axis;
    shape.radius = std::fabs(radius) * across;
    shape.height = std::max(std::fabs(height) * std::fabs(s[axis]), 2.0f * shape.radius);
    return shape;
}

void CapsuleCollider3D::Reflect(Reflector& r) {
    Collider3D::Reflect(r);
    r.Field("radius", radius);
    r.Field("height", height);
    r.Field("direction", direction);
}

}  // namespace engine
