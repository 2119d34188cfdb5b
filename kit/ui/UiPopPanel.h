#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Sprite.h"
#include "engine/ui/Font.h"
#include "kit/variables/StringReference.h"

namespace QuorvelGameKit {

// The pop-up panel that UiTextPanelPop and UiButtonPop show over their objects: a sliced image
// under the canvas with a middle-centred text on a child, which grows from nothing over 0.05 s
// when shown and shrinks back over 0.05 s before it is destroyed.
//
// The timers' ticks keep the panel by handle and check it before every touch, so a panel
// destroyed by other means (or a component gone meanwhile) ends the animations quietly.
class UiPopPanel {
public:
    // The panel components' settings, under their own field names.
    struct Look {
        engine::Ref<engine::Sprite> sprite;
        engine::Color color;
        engine::Vector2 size;
        std::string text;
        engine::Ref<engine::Font> font;
        int32_t fontSize = 0;
        engine::Color fontColor;
    };
    // What a button panel carries beside its image: a drop shadow and a UI button, both with
    // their defaults (the button without listeners).
    enum class Extras { None, ShadowAndButton };

    static constexpr float kAnimationTime = 0.05f;  // seconds, for growing and for shrinking

    // Builds the panel under the canvas (`what` names it in the warning when there is none) and
    // starts its growth; it shows at its natural scale until the growth's first tick.
    static engine::GameObject* Show(const Look& look, Extras extras, std::string_view what);
    // Starts the shrink, at whose end the panel is destroyed.
    static void Hide(const engine::Ref<engine::GameObject>& panel);
    // Keeps a live panel at the screen point of `world`.
    static void Follow(const engine::Ref<engine::GameObject>& panel, const engine::Vector3& world);

    // The settings that make a panel that cannot be seen or cannot be built, named as the
    // component names them.
    static void CollectWarnings(std::string_view sizeName, const engine::Vector2& size, const StringReference& text,
                                int32_t fontSize, std::vector<std::string>& warnings);
};

}  // namespace QuorvelGameKit
