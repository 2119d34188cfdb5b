#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Reflector;

// Base of the UI elements that draw (Image, Text). A graphic under a Canvas covers a screen
// rectangle: `size` pixels at unit scale, placed so that the point `pivot` of it (normalised,
// (0, 0) bottom-left to (1, 1) top-right) sits on the object's world position, and scaled by the
// object's world scale. Rotation is not applied: UI rectangles stay axis-aligned.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // Whether the event system's hit test sees it. A transparent graphic is still hit.
    bool raycastTarget = true;
    Vector2 size{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // Screen pixels from the bottom-left, with a non-negative width and height (a mirrored
    // scale flips the rectangle over the pivot).
    Rect ScreenRect() const;
    virtual UiDrawKind drawKind() const = 0;

    void Reflect(Reflector& r);

protected:
    Graphic() = default;
};

}  // namespace engine
