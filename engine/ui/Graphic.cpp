/*
 * Works out a graphic's screen rectangle from its transform and reflects its fields.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflection/Reflector.h"

namespace engine {

Rect Graphic::ScreenRect() const {
    const Transform* t = transform();
    const Vector3 position = t->position();
    const Vector3 scale = t->lossyScale();
    const float width = size.x * scale.x;
    const float height = size.y * scale.y;
    const float x = position.x - pivot.x * width;
    const float y = position.y - pivot.y * height;
    // With size 100, scale -1, pivot 0.25 and position 200, width is -100 and x is 225, the right
    // edge; adding the width gives the left edge, 125.
    return Rect(width < 0.0f ? x + width : x, height < 0.0f ? y + height : y, std::fabs(width), std::fabs(height));
}

void Graphic::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
    r.Field("size", size);
    r.Field("pivot", pivot);
}

}  // namespace engine
