/*
 * Builds a capsule from simple pieces: a box for the straight part and a circle at each end,
 * measured from the outline's two sides.
 */
#include "engine/physics2d/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/reflection/Reflector.h"

namespace engine {

void CapsuleCollider2D::AppendShapes(std::vector<Shape2D>& shapes) const {
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    // The sides count by their length, so a negative size gives the same outline. The default 0.5
    // by 1 vertical capsule has radius 0.25 and a straight part of 0.5, with circles at y +0.25
    // and -0.25; a vertical 2 by 1 has no straight part and ends as one circle of radius 0.5.
    const float across = std::fabs(vertical ? size.x : size.y);
    const float along = std::fabs(vertical ? size.y : size.x);
    const float radius = 0.5f * std::min(across, along);
    const float straight = std::max(along - 2.0f * radius, 0.0f);
    const Vector2 axis = vertical ? Vector2::up() : Vector2::right();

    if (straight > 0.0f) {
        Shape2D middle;
        middle.kind = Shape2D::Kind::Box;
        middle.center = offset;
        middle.size = vertical ? Vector2(2.0f * radius, straight) : Vector2(straight, 2.0f * radius);
        shapes.push_back(std::move(middle));
    }
    for (const float side : {1.0f, -1.0f}) {
        Shape2D end;
        end.kind = Shape2D::Kind::Circle;
        end.center = offset + axis * (side * 0.5f * straight);
        end.radius = radius;
        shapes.push_back(std::move(end));
        if (straight <= 0.0f) break;  // both ends are the same circle
    }
}

uint64_t CapsuleCollider2D::ShapeKey() const {
    return MixShapeKey(kShapeKeySeed, {offset.x, offset.y, size.x, size.y, static_cast<float>(direction)});
}

void CapsuleCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("size", size);
    r.Field("direction", direction);
}

}  // namespace engine
