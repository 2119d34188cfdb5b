/*
 * A circle outline around the collider's offset, with its radius given before the object's scale.
 */
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    void AppendShapes(std::vector<Shape2D>& shapes) const override;
    uint64_t ShapeKey() const override;
    void Reflect(Reflector& r);
};

}  // namespace engine
