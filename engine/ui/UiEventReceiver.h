#pragma once

#include "engine/ui/EventTriggerType.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that take event-system events (Button, EventTrigger, or a
// component of one's own). The event system finds receivers by walking up from the object under
// the pointer to the first object with a component that receives the event's type, and gives
// the event to every such component on that object. Only enabled components on active objects
// count.
class UiEventReceiver {
public:
    virtual bool ReceivesUiEvent(EventTriggerType type) const = 0;
    virtual void OnUiEvent(EventTriggerType type, const PointerEventData& data) = 0;

protected:
    ~UiEventReceiver() = default;
};

}  // namespace engine
