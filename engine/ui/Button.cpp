/*
 * Turns a click or a submit into onClick, leaving the other events to Selectable.
 */
#include "engine/ui/Button.h"

#include "engine/reflection/Reflector.h"

namespace engine {

bool Button::ReceivesUiEvent(EventTriggerType type) const {
    return type == EventTriggerType::PointerClick || type == EventTriggerType::Submit ||
           Selectable::ReceivesUiEvent(type);
}

void Button::OnUiEvent(EventTriggerType type, const PointerEventData& data) {
    // The base handles the event first, so IsInteractable below is asked after any change that
    // made.
    Selectable::OnUiEvent(type, data);
    if ((type == EventTriggerType::PointerClick || type == EventTriggerType::Submit) && IsInteractable())
        onClick.Invoke();
}

void Button::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("onClick", onClick);
}

}  // namespace engine
