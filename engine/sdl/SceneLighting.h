#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The one light the backend shades meshes with: a sun from above, front and left, the way a new
// scene's default light stands, plus an even ambient term so faces turned away stay readable.
struct SceneLighting {
    // The way the light travels, unit length.
    Vector3 direction = Quaternion::Euler(50.0f, -30.0f, 0.0f) * Vector3::forward();
    Color color = Color::white();
    float ambient = 0.35f;
};

}  // namespace engine
