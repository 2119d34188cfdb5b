/*
 * Shows one pop-up button panel at a time for its object: ShowPanel has UiPopPanel build it and
 * keeps the result in _ButtonObject, which Update moves with the object and HidePanel shrinks
 * away.
 */
#include "kit/ui/UiButtonPop.h"

#include <fmt/core.h>

#include "engine/core/Transform.h"
#include "kit/ui/UiPopPanel.h"

namespace QuorvelGameKit {

void UiButtonPop::Reflect(engine::Reflector& r) {
    r.Field("_ButtonSprite", _ButtonSprite);
    r.Field("_ButtonColor", _ButtonColor);
    r.Field("_ButtonSize", _ButtonSize);
    r.Field("_Offset", _Offset);
    r.Field("_Text", _Text);
    r.Field("_Font", _Font);
    r.Field("_FontSize", _FontSize);
    r.Field("_FontColor", _FontColor);
    r.Field("_ButtonObject", _ButtonObject);
    r.Method("ShowPanel", &UiButtonPop::ShowPanel);
    r.Method("HidePanel", &UiButtonPop::HidePanel);
}

// No sprite is fine: the panel is then a plain rectangle of its colour.
void UiButtonPop::CollectWarnings(std::vector<std::string>& warnings) const {
    UiPopPanel::CollectWarnings("_ButtonSize", _ButtonSize, _Text, _FontSize, warnings);
}

void UiButtonPop::Update() { UiPopPanel::Follow(_ButtonObject, transform()->position() + _Offset); }

void UiButtonPop::ShowPanel() {
    // A panel still shrinking after HidePanel also counts as shown, so a call within those 0.05 s
    // does nothing.
    if (_ButtonObject) return;
    // The settings are copied here, so later changes to them do not reach a panel already open.
    const UiPopPanel::Look look{_ButtonSprite, _ButtonColor, _ButtonSize, _Text.Value(), _Font, _FontSize, _FontColor};
    _ButtonObject = UiPopPanel::Show(look, UiPopPanel::Extras::ShadowAndButton,
                                     fmt::format("the panel of UiButtonPop on \"{}\"", gameObject()->name()));
}

void UiButtonPop::HidePanel() {
    if (_ButtonObject) UiPopPanel::Hide(_ButtonObject);
}

}  // namespace QuorvelGameKit
