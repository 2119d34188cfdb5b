#include "engine/ui/EventTrigger.h"

#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"

namespace engine {

void EventTrigger::TriggerEvent::Invoke(const PointerEventData& data) const {
    // Taken first: a persistent call may destroy the trigger that holds this event.
    const Action<const PointerEventData&> runtime = runtime_;
    InvokePersistent(nullptr);
    runtime.Invoke(data);
}

void EventTrigger::Entry::Reflect(Reflector& r) {
    r.Field("eventID", eventID);
    r.Field("callback", callback);
}

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
    Entry& entry = triggers.emplace_back();
    entry.eventID = type;
    return entry;
}

// A listener may add entries (the list may move) or destroy this component: read the list by
// index and stop once the component is gone. Entries added now get their first event next time.
void EventTrigger::OnUiEvent(EventTriggerType type, const PointerEventData& data) {
    const Ref<EventTrigger> self(this);
    const std::size_t count = triggers.size();
    for (std::size_t i = 0; i < count && self && i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(data);
}

void EventTrigger::Reflect(Reflector& r) { r.Field("triggers", triggers); }

}  // namespace engine
