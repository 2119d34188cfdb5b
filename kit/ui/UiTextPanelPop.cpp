/*
 * Holds the settings of one text panel and leaves building, moving and hiding it to UiPopPanel.
 * ShowPanel stores the new panel in _panelObject, Update keeps that panel in place, and HidePanel
 * starts its removal. The same reference is the guard that stops a second panel from being built
 * over the first.
 */
#include "kit/ui/UiTextPanelPop.h"

#include <fmt/core.h>

#include "engine/core/Transform.h"
#include "kit/ui/UiPopPanel.h"

namespace QuorvelGameKit {

void UiTextPanelPop::Reflect(engine::Reflector& r) {
    r.Field("_PanelSprite", _PanelSprite);
    r.Field("_PanelColor", _PanelColor);
    r.Field("_PanelSize", _PanelSize);
    r.Field("_Offset", _Offset);
    r.Field("_Text", _Text);
    r.Field("_Font", _Font);
    r.Field("_FontSize", _FontSize);
    r.Field("_FontColor", _FontColor);
    r.Field("_panelObject", _panelObject);
    r.Method("ShowPanel", &UiTextPanelPop::ShowPanel);
    r.Method("HidePanel", &UiTextPanelPop::HidePanel);
}

// No sprite is fine: the panel is then a plain rectangle of its colour.
void UiTextPanelPop::CollectWarnings(std::vector<std::string>& warnings) const {
    UiPopPanel::CollectWarnings("_PanelSize", _PanelSize, _Text, _FontSize, warnings);
}

// The offset is added along the world axes, so it does not turn with the object.
void UiTextPanelPop::Update() { UiPopPanel::Follow(_panelObject, transform()->position() + _Offset); }

void UiTextPanelPop::ShowPanel() {
    if (_panelObject) return;
    // Gathered on each call, so settings changed while no panel exists show in the next one.
    const UiPopPanel::Look look{_PanelSprite, _PanelColor, _PanelSize, _Text.Value(), _Font, _FontSize, _FontColor};
    _panelObject = UiPopPanel::Show(look, UiPopPanel::Extras::None,
                                    fmt::format("the panel of UiTextPanelPop on \"{}\"", gameObject()->name()));
}

void UiTextPanelPop::HidePanel() {
    if (_panelObject) UiPopPanel::Hide(_panelObject);
}

}  // namespace QuorvelGameKit
