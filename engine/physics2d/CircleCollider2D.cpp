/*
 * Gives the physics world one circle around the offset and a key over the same three numbers; the
 * object's scale is applied later, when the fixture is made.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/reflection/Reflector.h"

namespace engine {

void CircleCollider2D::AppendShapes(std::vector<Shape2D>& shapes) const {
    Shape2D circle;
    circle.kind = Shape2D::Kind::Circle;
    circle.center = offset;
    circle.radius = radius;
    shapes.push_back(std::move(circle));
}

uint64_t CircleCollider2D::ShapeKey() const { return MixShapeKey(kShapeKeySeed, {offset.x, offset.y, radius}); }

void CircleCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("radius", radius);
}

}  // namespace engine
