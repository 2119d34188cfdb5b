#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/UiEventReceiver.h"

namespace engine {

class Reflector;

// Base of UI controls that the event system can select. A press on it selects it while it is
// interactable; the pointer state it keeps is there for drawing it highlighted or pressed.
class Selectable : public Behaviour, public UiEventReceiver {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Makes this object the event system's selected object.
    void Select();

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return selected_; }

    bool ReceivesUiEvent(EventTriggerType type) const override;
    void OnUiEvent(EventTriggerType type, const PointerEventData& data) override;

    void Reflect(Reflector& r);

    void OnDisable() override;

protected:
    Selectable() = default;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace engine
