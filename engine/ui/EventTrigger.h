#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/ui/UiEventReceiver.h"

namespace engine {

class Reflector;

// Receives every event-system event for its object and passes each to the entries of its type,
// in list order. Entries come from the scene file (editor-wired calls) or from code.
//
// An object with an event trigger takes presses, drags and drops whatever its entries are, so a
// trigger always blocks what lies behind it, and a press on it selects it.
class EventTrigger : public Behaviour, public UiEventReceiver {
public:
    // An editor-wired event whose runtime listeners get the pointer data. Persistent calls get
    // their constant argument. Like Event<>, a copy (Instantiate) keeps only what the editor set;
    // moving keeps the runtime listeners too, so entries can be moved into the list.
    class TriggerEvent : public EventBase {
    public:
        using Listener = Delegate<const PointerEventData&>;

        TriggerEvent() = default;
        TriggerEvent(const TriggerEvent& other) : EventBase(other) {}
        TriggerEvent& operator=(const TriggerEvent& other) {
            calls = other.calls;
            return *this;
        }
        TriggerEvent(TriggerEvent&&) noexcept = default;
        TriggerEvent& operator=(TriggerEvent&&) noexcept = default;

        void AddListener(Listener listener) { runtime_ += std::move(listener); }
        void RemoveListener(const Listener& listener) { runtime_ -= listener; }
        void RemoveAllListeners() { runtime_.Clear(); }
        bool HasListeners() const { return !calls.empty() || !runtime_.IsEmpty(); }

        void Invoke(const PointerEventData& data) const;

    private:
        Action<const PointerEventData&> runtime_;
    };

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerEnter;
        TriggerEvent callback;

        void Reflect(Reflector& r);
    };

    std::vector<Entry> triggers;

    EventTrigger() = default;

    // Appends an entry for `type` and answers it, for adding listeners in place. The reference
    // holds until the list next changes.
    Entry& AddEntry(EventTriggerType type);

    bool ReceivesUiEvent(EventTriggerType /*type*/) const override { return true; }
    void OnUiEvent(EventTriggerType type, const PointerEventData& data) override;

    void Reflect(Reflector& r);
};

}  // namespace engine
