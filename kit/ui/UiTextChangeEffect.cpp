#include "kit/ui/UiTextChangeEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "kit/timing/Wait.h"

namespace QuorvelGameKit {

void UiTextChangeEffect::Reflect(engine::Reflector& r) {
    r.Field("_TextUI", _TextUI);
    r.Field("_deltaScale", _deltaScale);
}

void UiTextChangeEffect::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!gameObject()->GetComponent<engine::Text>()) warnings.push_back("the object has no Text: nothing is animated");
}

void UiTextChangeEffect::Start() {
    _TextUI = GetComponent<engine::Text>();
    _deltaScale = transform()->localScale();
}

// The comparison allocates nothing; only a change copies the text (into the kept string).
void UiTextChangeEffect::Update() {
    const engine::Text* text = _TextUI.Get();
    if (!text || (_deltaText && *_deltaText == text->text)) return;
    Pop();
    if (_deltaText)
        *_deltaText = text->text;
    else
        _deltaText.emplace(text->text);
}

// The rise always starts from the rest scale; the ease back starts from wherever the scale is, so
// a pop that overlaps another's rise still ends at rest.
engine::Vector3 UiTextChangeEffect::ScaleStep(const engine::Vector3& rest, const engine::Vector3& current, float t) {
    if (t < 0.5f) return engine::Vector3::Lerp(rest, rest * kPeak, engine::Mathf::Clamp(2.0f * t, 0.0f, 1.0f));
    return engine::Vector3::Lerp(current, rest, engine::Mathf::Clamp((t - 0.5f) * 2.0f, 0.0f, 1.0f));
}

// The tick keeps the transform by handle: an object destroyed during the pop leaves it nothing
// to do.
void UiTextChangeEffect::Pop() {
    Wait wait(kDuration);
    wait.OnWaitAction() += [wait, at = engine::Ref<engine::Transform>(transform()), rest = _deltaScale] {
        engine::Transform* scaled = at.Get();
        if (!scaled) return;
        scaled->localScale(ScaleStep(rest, scaled->localScale(), wait.Tang()));
    };
}

}  // namespace QuorvelGameKit
