/*
 * A box outline centred on the collider's offset, with sides given before the object's scale.
 */
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1.0f, 1.0f};

    void AppendShapes(std::vector<Shape2D>& shapes) const override;
    uint64_t ShapeKey() const override;
    void Reflect(Reflector& r);
};

}  // namespace engine
