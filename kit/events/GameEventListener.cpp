/*
 * Ties registration to activation, so that GameEvent::Raise reaches OnEventRaised, and through it
 * Response, only for listeners currently signed on.
 */
#include "kit/events/GameEventListener.h"

namespace QuorvelGameKit {

void GameEventListener::Reflect(engine::Reflector& r) {
    r.Field("Event", Event);
    r.Field("Response", Response);
    r.Method("OnEventRaised", &GameEventListener::OnEventRaised);
}

void GameEventListener::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!Event) warnings.push_back("Event is not set: the listener never responds");
}

void GameEventListener::OnEnable() {
    if (GameEvent* event = Event.Get()) event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    // Event is read afresh here, so it must still refer to the asset joined in OnEnable for the
    // removal to find this listener.
    if (GameEvent* event = Event.Get()) event->UnregisterListener(this);
}

void GameEventListener::OnEventRaised() { Response.Invoke(); }

}  // namespace QuorvelGameKit
