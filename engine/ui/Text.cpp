#include "engine/ui/Text.h"

#include "engine/reflection/Reflector.h"

namespace engine {

Text::Text() {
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

const engine::EnumInfo& engine::EnumTraits<engine::TextAnchor>::Info() {
    static const EnumInfo info{"TextAnchor",
                               {{"UpperLeft", 0},
                                {"UpperCenter", 1},
                                {"UpperRight", 2},
                                {"MiddleLeft", 3},
                                {"MiddleCenter", 4},
                                {"MiddleRight", 5},
                                {"LowerLeft", 6},
                                {"LowerCenter", 7},
                                {"LowerRight", 8}}};
    return info;
}

const engine::EnumInfo& engine::EnumTraits<engine::HorizontalWrapMode>::Info() {
    static const EnumInfo info{"HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}}};
    return info;
}

const engine::EnumInfo& engine::EnumTraits<engine::VerticalWrapMode>::Info() {
    static const EnumInfo info{"VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}}};
    return info;
}
