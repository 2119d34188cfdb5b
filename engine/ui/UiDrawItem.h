#pragma once

#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class Shadow;

enum class UiDrawKind { Image, Text };

// One graphic to draw. Lists of items run back to front: draw them in order.
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    // The canvas whose walk reached the graphic (the root canvas of nested ones).
    const Canvas* canvas = nullptr;
    // Screen pixels from the bottom-left.
    Rect rect;
    UiDrawKind kind = UiDrawKind::Image;
    // The first enabled shadow on the graphic's object, drawn just behind it; nullptr when none.
    const Shadow* shadow = nullptr;
};

}  // namespace engine
