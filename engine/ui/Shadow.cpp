/*
 * Derives the colour a shadow is drawn in and reflects its settings.
 */
#include "engine/ui/Shadow.h"

#include "engine/reflection/Reflector.h"
#include "engine/ui/Graphic.h"

namespace engine {

Color Shadow::ShadowColor(const Graphic& graphic) const {
    Color shadow = effectColor;
    // Works on the copy, so effectColor stays as set: alpha 0.5 under a half-transparent graphic
    // gives 0.25.
    if (useGraphicAlpha) shadow.a *= graphic.color.a;
    return shadow;
}

void Shadow::Reflect(Reflector& r) {
    r.Field("effectColor", effectColor);
    r.Field("effectDistance", effectDistance);
    r.Field("useGraphicAlpha", useGraphicAlpha);
}

}  // namespace engine
