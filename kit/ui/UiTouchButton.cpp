/*
 * Turns the finger events inherited from the base into two events without arguments, dropping the
 * touch itself. OnEnable subscribes three private handlers and OnDisable removes the same three,
 * so the two lists have to match.
 */
#include "kit/ui/UiTouchButton.h"

namespace QuorvelGameKit {

void UiTouchButton::Reflect(engine::Reflector& r) {
    UiTouchBehaviourEvents::Reflect(r);
    r.Field("_OnTouch", _OnTouch);
    r.Field("_OnTouchEnd", _OnTouchEnd);
}

void UiTouchButton::OnEnable() {
    OnTouchStart += engine::Bind(this, &UiTouchButton::TouchStart);
    OnTouchEnd += engine::Bind(this, &UiTouchButton::TouchEnd);
    OnTouchCanceled += engine::Bind(this, &UiTouchButton::TouchCanceled);
}

void UiTouchButton::OnDisable() {
    OnTouchStart -= engine::Bind(this, &UiTouchButton::TouchStart);
    OnTouchEnd -= engine::Bind(this, &UiTouchButton::TouchEnd);
    OnTouchCanceled -= engine::Bind(this, &UiTouchButton::TouchCanceled);
}

void UiTouchButton::TouchStart(engine::Touch /*touch*/) { _OnTouch.InvokeIfSet(); }

void UiTouchButton::TouchEnd(engine::Touch /*touch*/) { _OnTouchEnd.InvokeIfSet(); }

// A canceled touch raises the same event as a lifted finger, so whatever a listener began on
// _OnTouch still gets its end.
void UiTouchButton::TouchCanceled(engine::Touch /*touch*/) { _OnTouchEnd.InvokeIfSet(); }

}  // namespace QuorvelGameKit
