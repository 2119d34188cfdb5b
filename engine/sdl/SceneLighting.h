#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The light meshes are shaded with: a sun (a direction and a colour, its intensity included) and
// an even ambient light, so that a surface's colour is its own times (ambient + sun x how
// squarely it faces the sun). The default stands for a scene without lights of its own: a sun
// from above, front and left, with ambient light enough that faces turned away stay readable.
struct SceneLighting {
    // The way the sun's light travels, unit length.
    Vector3 direction = Quaternion::Euler(50.0f, -30.0f, 0.0f) * Vector3::forward();
    Color sun{0.65f, 0.65f, 0.65f, 1.0f};
    Color ambient{0.35f, 0.35f, 0.35f, 1.0f};
};

}  // namespace engine
