/*
 * Cuts a rectangle down to the filled part of an image, and keeps the fill amount in range for
 * both the setter and reflection.
 */
#include "engine/ui/Image.h"

#include "engine/reflection/Reflector.h"

namespace engine {

float Image::ClampFill(float value) {
    // The negated test also catches NaN, which fails every ordered comparison; value < 0.0f would
    // let it through.
    if (!(value >= 0.0f)) return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

Rect Image::FilledRect(const Rect& rect) const {
    if (type != Type::Filled) return rect;
    const float amount = fillAmount_;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const float width = rect.width * amount;
            // A fill from the right holds the right edge still: x 10, width 200 and amount 0.25
            // give a width of 50 starting at 160.
            return Rect(fillOrigin == 1 ? rect.xMax() - width : rect.x, rect.y, width, rect.height);
        }
        case FillMethod::Vertical: {
            const float height = rect.height * amount;
            return Rect(rect.x, fillOrigin == 1 ? rect.yMax() - height : rect.y, rect.width, height);
        }
        default:
            return rect;
    }
}

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", sprite);
    r.Field("type", type);
    r.Field("fillMethod", fillMethod);
    r.Field("fillOrigin", fillOrigin);
    r.Field("fillClockwise", fillClockwise);
    r.Field("fillAmount", fillAmount_);
    // A reader has just written the raw value: hold the range for loaded content too.
    fillAmount_ = ClampFill(fillAmount_);
    r.Field("preserveAspect", preserveAspect);
}

}  // namespace engine
