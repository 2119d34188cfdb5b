#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits inside its rectangle.
QUORVEL_ENUM(TextAnchor, UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3, MiddleCenter = 4,
             MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8);
// Wrap breaks lines at the rectangle's width; Overflow lets them run past it.
QUORVEL_ENUM(HorizontalWrapMode, Wrap = 0, Overflow = 1);
// Truncate drops the lines that do not fit the rectangle's height; Overflow draws them anyway.
QUORVEL_ENUM(VerticalWrapMode, Truncate = 0, Overflow = 1);

// A string drawn in `font` at `fontSize` pixels inside the graphic's rectangle. Without a font
// the drawing backend uses its own default one.
class Text : public Graphic {
public:
    std::string text;
    Ref<Font> font;
    int32_t fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Line height as a multiple of the font's own.
    float lineSpacing = 1.0f;

    // A new text is dark grey in a 160 x 30 rectangle.
    Text();

    UiDrawKind drawKind() const override { return UiDrawKind::Text; }
    void Reflect(Reflector& r);
};

}  // namespace engine
