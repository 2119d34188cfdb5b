/*
 * Builds, animates and removes pop-up panels for other components, holding no state of its own
 * between calls. Show assembles an image with a text label as its child and starts a growing Wait;
 * Hide starts a shrinking one whose end destroys the panel. Both animations run through
 * ScaleOnEachTick, and a caller keeps the panel over its object by calling Follow each frame.
 */
#include "kit/ui/UiPopPanel.h"

#include <fmt/core.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "kit/timing/Wait.h"
#include "kit/ui/UiScreenPlacement.h"

namespace QuorvelGameKit {

namespace {

// Scales a live panel between `from` and `to` at the wait's progress, on every tick of `wait`.
void ScaleOnEachTick(Wait& wait, const engine::Ref<engine::GameObject>& panel, engine::Vector3 from,
                     engine::Vector3 to) {
    // Everything is captured by copy, because the ticks outlast the call to Show or Hide, whose
    // locals are gone by then. At progress 0.25 a growing panel has scale 0.25, a shrinking one
    // 0.75.
    wait.OnWaitAction() += [panel, wait, from, to] {
        if (engine::GameObject* shown = panel.Get())
            shown->transform()->localScale(engine::Vector3::Lerp(from, to, wait.Tang()));
    };
}

}  // namespace

engine::GameObject* UiPopPanel::Show(const Look& look, Extras extras, std::string_view what) {
    engine::GameObject* panel = engine::GameObject::Create();
    UiScreenPlacement::AttachToCanvas(*panel, what);
    auto* image = panel->AddComponent<engine::Image>();
    image->sprite = look.sprite;
    image->color = look.color;
    image->size = look.size;
    image->type = engine::Image::Type::Sliced;
    if (extras == Extras::ShadowAndButton) {
        panel->AddComponent<engine::Shadow>();
        panel->AddComponent<engine::Button>();
    }

    engine::GameObject* label = engine::GameObject::Create();
    label->transform()->SetParent(panel->transform(), true);
    // This scale is relative to the panel, so the label grows and shrinks along with it.
    label->transform()->localScale(engine::Vector3::one());
    auto* text = label->AddComponent<engine::Text>();
    text->text = look.text;
    text->fontSize = look.fontSize;
    text->size = look.size;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->font = look.font;
    text->color = look.fontColor;

    Wait grow(kAnimationTime);
    ScaleOnEachTick(grow, panel, engine::Vector3::zero(), engine::Vector3::one());
    return panel;
}

void UiPopPanel::Hide(const engine::Ref<engine::GameObject>& panel) {
    Wait shrink(kAnimationTime);
    ScaleOnEachTick(shrink, panel, engine::Vector3::one(), engine::Vector3::zero());
    // Until this runs the panel still exists, so the owner's reference to it stays set during the
    // shrink.
    shrink.OnTimeOutAction() += [panel] { engine::Object::Destroy(panel); };
}

void UiPopPanel::Follow(const engine::Ref<engine::GameObject>& panel, const engine::Vector3& world) {
    if (engine::GameObject* shown = panel.Get()) UiScreenPlacement::MoveToScreenPointOf(*shown->transform(), world);
}

void UiPopPanel::CollectWarnings(std::string_view sizeName, const engine::Vector2& size, const StringReference& text,
                                 int32_t fontSize, std::vector<std::string>& warnings) {
    // Written as a negated test so that a NaN size, for which both comparisons are false, gets the
    // warning too.
    if (!(size.x > 0.0f && size.y > 0.0f))
        warnings.push_back(
            fmt::format("{} is ({}, {}): the panel and its text have no area", sizeName, size.x, size.y));
    if (!text.IsConstant && !text.Variable)
        warnings.push_back("_Text reads a StringVariable but none is set: the panel cannot be shown");
    if (fontSize <= 0) warnings.push_back(fmt::format("_FontSize is {}: the text cannot be seen", fontSize));
}

}  // namespace QuorvelGameKit
