#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/rendering/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or, without one, a plain rectangle of `color`) drawn over the graphic's rectangle.
class Image : public Graphic {
public:
    QUORVEL_NESTED_ENUM(Type, Simple = 0, Sliced = 1, Tiled = 2, Filled = 3);
    QUORVEL_NESTED_ENUM(FillMethod, Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4);

    Ref<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the
    // corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180: the edge 0 bottom,
    // 1 left, 2 top, 3 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int32_t fillOrigin = 0;
    bool fillClockwise = true;
    // Simple and filled images keep the sprite's proportions inside the rectangle.
    bool preserveAspect = false;

    Image() = default;

    // In [0, 1]: every write is clamped, and so is a value read from content (a NaN counts as 0).
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float value) { fillAmount_ = ClampFill(value); }

    // The part of `rect` a filled image shows when it fills horizontally or vertically; the whole
    // of `rect` for other types and for radial fills, which the drawing backend cuts itself.
    Rect FilledRect(const Rect& rect) const;

    UiDrawKind drawKind() const override { return UiDrawKind::Image; }
    void Reflect(Reflector& r);

private:
    static float ClampFill(float value);

    float fillAmount_ = 1.0f;
};

}  // namespace engine
