/*
 * Forwards a UI object's pointer presses and releases to editor-wired events: Start hooks two
 * private handlers onto the actions of the object's UiBehaviourEvents, and each handler raises its
 * own event.
 */
#include "kit/ui/UiButton.h"

#include "engine/core/GameObject.h"

namespace QuorvelGameKit {

void UiButton::Reflect(engine::Reflector& r) {
    r.Field("_events", _events);
    r.Field("OnButtonDown", OnButtonDown);
    r.Field("OnButtonUp", OnButtonUp);
}

void UiButton::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!GetComponent<UiBehaviourEvents>())
        warnings.push_back("needs a UiBehaviourEvents on the same object: presses are not seen");
}

// Without a UiBehaviourEvents the button hears nothing.
void UiButton::Start() {
    _events = GetComponent<UiBehaviourEvents>();
    UiBehaviourEvents* events = _events.Get();
    // Nothing looks again later, so a UiBehaviourEvents added after this point is not heard.
    if (!events) return;
    events->PointerDownAction += engine::Bind(this, &UiButton::ButtonDown);
    events->PointerUpAction += engine::Bind(this, &UiButton::ButtonUp);
}

void UiButton::ButtonDown() { OnButtonDown.InvokeIfSet(); }

void UiButton::ButtonUp() { OnButtonUp.InvokeIfSet(); }

}  // namespace QuorvelGameKit
