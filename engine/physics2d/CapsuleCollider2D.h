#pragma once

#include "engine/physics2d/Collider2D.h"
#include "engine/reflection/EnumInfo.h"

namespace engine {

QUORVEL_ENUM(CapsuleDirection2D, Vertical = 0, Horizontal = 1);

// A box with two half-circle ends. `size` is the whole outline; the ends' diameter is the
// smaller side, so a capsule no longer than it is wide is a circle.
class CapsuleCollider2D final : public Collider2D {
public:
    Vector2 size{0.5f, 1.0f};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

    void AppendShapes(std::vector<Shape2D>& shapes) const override;
    uint64_t ShapeKey() const override;
    void Reflect(Reflector& r);
};

}  // namespace engine
