/*
 * Hands its points, moved by the offset, to the physics world as one polyline, in order.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/reflection/Reflector.h"

namespace engine {

void EdgeCollider2D::AppendShapes(std::vector<Shape2D>& shapes) const {
    Shape2D line;
    line.kind = Shape2D::Kind::Polyline;
    line.points.reserve(points.size());
    for (const Vector2& point : points) line.points.push_back(point + offset);
    shapes.push_back(std::move(line));
}

uint64_t EdgeCollider2D::ShapeKey() const {
    // The count goes in first and each point is mixed onto the key so far, so the points' order
    // matters too.
    uint64_t key = MixShapeKey(kShapeKeySeed, {offset.x, offset.y, static_cast<float>(points.size())});
    for (const Vector2& point : points) key = MixShapeKey(key, {point.x, point.y});
    return key;
}

void EdgeCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("points", points);
}

}  // namespace engine
