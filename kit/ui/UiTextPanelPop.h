#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "engine/rendering/Sprite.h"
#include "engine/ui/Font.h"
#include "kit/variables/StringReference.h"

namespace QuorvelGameKit {

// Pops up a panel (an image with a text on it) over its own object on request, and hides it again, each with a 0.05 s
// scale animation (see UiPopPanel). While shown, the panel stays at the screen point of the object's position plus
// `_Offset`. `_Text` is read once, when the panel is built.
class UiTextPanelPop : public engine::Behaviour {
public:
    engine::Ref<engine::Sprite> _PanelSprite;
    engine::Color _PanelColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vector2 _PanelSize{0.0f, 0.0f};     // canvas units, of the panel and of its text
    engine::Vector3 _Offset{0.0f, 0.0f, 0.0f};  // world units, from the object's position
    StringReference _Text;
    engine::Ref<engine::Font> _Font;
    int32_t _FontSize = 14;
    engine::Color _FontColor{0.0f, 0.0f, 0.0f, 1.0f};
    // The panel shown now; not live when there is none. It lives on through its 0.05 s shrink.
    engine::Ref<engine::GameObject> _panelObject;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Update() override;

    // Builds and pops up the panel, unless one exists (also while it shrinks).
    void ShowPanel();
    // Shrinks and then destroys the panel, if one exists.
    void HidePanel();
};

}  // namespace QuorvelGameKit
