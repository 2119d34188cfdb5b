/*
 * Gives the physics world a box as one Shape2D, centred on the offset, and a key over the same
 * four numbers, so a changed field is noticed.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/reflection/Reflector.h"

namespace engine {

void BoxCollider2D::AppendShapes(std::vector<Shape2D>& shapes) const {
    Shape2D box;
    box.kind = Shape2D::Kind::Box;
    box.center = offset;
    box.size = size;
    shapes.push_back(std::move(box));
}

uint64_t BoxCollider2D::ShapeKey() const { return MixShapeKey(kShapeKeySeed, {offset.x, offset.y, size.x, size.y}); }

void BoxCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("size", size);
}

}  // namespace engine
