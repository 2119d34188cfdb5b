/*
 * Gives a new text its defaults and reflects its fields after those of Graphic.
 */
#include "engine/ui/Text.h"

#include "engine/reflection/Reflector.h"

namespace engine {

Text::Text() {
    // Inherited members cannot go in this constructor's initialiser list, so they are assigned
    // here, over Graphic's defaults.
    color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f);
    size = Vector2(160.0f, 30.0f);
}

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("text", text);
    r.Field("font", font);
    r.Field("fontSize", fontSize);
    r.Field("alignment", alignment);
    r.Field("horizontalOverflow", horizontalOverflow);
    r.Field("verticalOverflow", verticalOverflow);
    r.Field("lineSpacing", lineSpacing);
}

}  // namespace engine
