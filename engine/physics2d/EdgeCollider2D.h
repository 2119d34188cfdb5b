#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// An open line through `points` (in the collider's own space) that collides on both sides.
// Points closer than the simulation's tolerance to the previous one are skipped; fewer than two
// usable points give a collider with no outline.
class EdgeCollider2D final : public Collider2D {
public:
    std::vector<Vector2> points{Vector2(-0.5f, 0.0f), Vector2(0.5f, 0.0f)};

    void AppendShapes(std::vector<Shape2D>& shapes) const override;
    uint64_t ShapeKey() const override;
    void Reflect(Reflector& r);
};

}  // namespace engine
