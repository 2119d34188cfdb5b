#include "kit/ui/UiTextPop.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/PoolStlAllocator.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Font.h"
#include "kit/ui/UiScreenPlacement.h"

namespace QuorvelGameKit {

namespace {

constexpr float kFadeInEnd = 0.2f;
constexpr float kFadeOutStart = 0.8f;
// The fall divides by 0.8 - 1 as worked out in single precision (-0.19999999), not by -0.2; the
// alphas of the last ticks differ in their last bit.
constexpr float kFadeOutDivisor = kFadeOutStart - 1.0f;

}  // namespace

// `_TextObject` is declared before `_wait`, so the text exists before its timer.
UiTextPop::UiTextPop(float lifeTime, std::string _text) : _TextObject(MakeText(std::move(_text))), _wait(lifeTime) {
    _wait.OnTimeOutAction() +=
        [object = engine::Ref<engine::GameObject>(_TextObject->gameObject())] { engine::Object::Destroy(object); };
}

engine::Ref<engine::Text> UiTextPop::MakeText(std::string text) {
    engine::GameObject* object = engine::GameObject::Create("textPop");
    UiScreenPlacement::AttachToCanvas(*object, "textPop");
    auto* shown = object->AddComponent<engine::Text>();
    shown->text = std::move(text);
    object->transform()->localScale(engine::Vector3::one());
    shown->alignment = engine::TextAnchor::MiddleCenter;
    shown->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    if (engine::Font* font = engine::Resources::Load<engine::Font>("OpenSans-ExtraBoldItalic")) shown->font = font;
    return shown;
}

// Between the two ramps the alpha is not written, so it keeps the last value written.
void UiTextPop::FadeInOut(engine::Text& text, float t) {
    if (t < kFadeInEnd) text.color.a = engine::Mathf::Clamp(t / kFadeInEnd, 0.0f, 1.0f);
    if (t > kFadeOutStart) text.color.a = engine::Mathf::Clamp((t - 1.0f) / kFadeOutDivisor, 0.0f, 1.0f);
}

// The callback keeps the text and the timer by handle, and `place` behind a shared pointer, so
// copies of the callback (the callback list copies itself when changed mid-call) share one
// drift. A text destroyed by other means (its canvas went) leaves the ticks nothing to do.
template <typename Place>
void UiTextPop::EachTick(Place place) {
    auto state = std::allocate_shared<Place>(engine::PoolStlAllocator<Place>(), std::move(place));
    _wait.OnWaitAction() += [text = _TextObject, wait = _wait, state] {
        engine::Text* shown = text.Get();
        if (!shown) return;
        FadeInOut(*shown, wait.Tang());
        (*state)(*shown->transform());
    };
}

void UiTextPop::SetFollowTransform(engine::Ref<engine::Transform> _transform, engine::Vector3 _offset) {
    EachTick([_transform, _offset](engine::Transform& at) {
        if (const engine::Transform* followed = _transform.Get())
            UiScreenPlacement::MoveToScreenPointOf(at, followed->position() + _offset);
    });
}

void UiTextPop::SetFollowTransformWithMove(engine::Ref<engine::Transform> _transform, engine::Vector3 _offset,
                                           engine::Vector3 _moveValue) {
    EachTick([_transform, _offset, _moveValue, _moveTang = engine::Vector3::zero()](engine::Transform& at) mutable {
        _moveTang += _moveValue * engine::Time::deltaTime();
        if (const engine::Transform* followed = _transform.Get())
            UiScreenPlacement::MoveToScreenPointOf(at, followed->position() + _offset + _moveTang);
    });
}

void UiTextPop::SetOnlyMove(engine::Vector3 _startPos, engine::Vector3 _moveValue) {
    EachTick([_startPos, _moveValue, _moveTang = engine::Vector3::zero()](engine::Transform& at) mutable {
        _moveTang += _moveValue * engine::Time::deltaTime();
        UiScreenPlacement::MoveToScreenPointOf(at, _startPos + _moveTang);
    });
}

}  // namespace QuorvelGameKit
