#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;
class Reflector;

// A drop shadow for the graphic on the same object: the graphic drawn once more in
// `effectColor`, offset by `effectDistance` pixels (x right, y up), just behind it.
class Shadow : public Behaviour {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    // The shadow's alpha is multiplied by the graphic's, so it fades with it.
    bool useGraphicAlpha = true;

    // The colour to draw the shadow of `graphic` in.
    Color ShadowColor(const Graphic& graphic) const;

    void Reflect(Reflector& r);
};

}  // namespace engine
