#pragma once

#include "engine/reflection/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Reflector;

// A selectable that raises onClick when it is clicked (pressed and released over it without a
// drag) while interactable.
class Button : public Selectable {
public:
    Event<> onClick;

    Button() = default;

    bool ReceivesUiEvent(EventTriggerType type) const override;
    void OnUiEvent(EventTriggerType type, const PointerEventData& data) override;

    void Reflect(Reflector& r);
};

}  // namespace engine
