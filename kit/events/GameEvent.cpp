#include "kit/events/GameEvent.h"

#include <algorithm>

#include "kit/events/GameEventListener.h"

namespace QuorvelGameKit {

void GameEvent::Reflect(engine::Reflector& r) {
    r.Method("Raise", &GameEvent::Raise);
    r.Method("RegisterListener", &GameEvent::RegisterListener);
    r.Method("UnregisterListener", &GameEvent::UnregisterListener);
}

// The walk runs from the last entry to the first, so a listener that unregisters itself while it
// responds moves none of the entries still to come. Removals below the walk's position (another
// listener switched off by a response) move the position down with them.
void GameEvent::Raise() {
    Walk walk{_EventListeners.size(), walk_};
    walk_ = &walk;
    while (walk.unvisited > 0) {
        --walk.unvisited;
        if (GameEventListener* listener = _EventListeners[walk.unvisited].Get()) listener->OnEventRaised();
    }
    walk_ = walk.outer;
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    if (!listener) return;
    const bool held =
        std::any_of(_EventListeners.begin(), _EventListeners.end(),
                    [listener](const engine::Ref<GameEventListener>& entry) { return entry == listener; });
    if (!held) _EventListeners.emplace_back(listener);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    if (!listener) return;
    const auto found =
        std::find_if(_EventListeners.begin(), _EventListeners.end(),
                     [listener](const engine::Ref<GameEventListener>& entry) { return entry == listener; });
    if (found == _EventListeners.end()) return;
    const auto index = static_cast<std::size_t>(found - _EventListeners.begin());
    _EventListeners.erase(found);
    for (Walk* walk = walk_; walk; walk = walk->outer)
        if (index < walk->unvisited) --walk->unvisited;
}

}  // namespace QuorvelGameKit
