#include "engine/ui/Selectable.h"

#include "engine/reflection/Reflector.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::Select() {
    if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(gameObject());
}

bool Selectable::ReceivesUiEvent(EventTriggerType type) const {
    switch (type) {
        case EventTriggerType::PointerEnter:
        case EventTriggerType::PointerExit:
        case EventTriggerType::PointerDown:
        case EventTriggerType::PointerUp:
        case EventTriggerType::Deselect:
            return true;
        // A control that cannot be used is passed over when a press looks for what to select.
        case EventTriggerType::Select:
            return interactable;
        default:
            return false;
    }
}

void Selectable::OnUiEvent(EventTriggerType type, const PointerEventData& /*data*/) {
    switch (type) {
        case EventTriggerType::PointerEnter:
            pointerInside_ = true;
            break;
        case EventTriggerType::PointerExit:
            pointerInside_ = false;
            break;
        case EventTriggerType::PointerDown:
            pointerDown_ = true;
            break;
        case EventTriggerType::PointerUp:
            pointerDown_ = false;
            break;
        case EventTriggerType::Select:
            selected_ = true;
            break;
        case EventTriggerType::Deselect:
            selected_ = false;
            break;
        default:
            break;
    }
}

void Selectable::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Method("Select", &Selectable::Select);
}

// A disabled control hears no more pointer events, so what it remembers of them is stale.
void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
}

}  // namespace engine
