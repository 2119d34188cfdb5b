#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

class GameEventListener;

// A global event held in a shared data asset: listeners sign on while their objects are active,
// and Raise makes every one of them respond.
//
// _EventListeners is the run's working state, filled only by the listeners themselves. It is not
// reflected: an asset file of this type holds nothing but its type and id, and no file, save or
// schema ever carries the list.
class GameEvent : public engine::DataAsset {
public:
    std::vector<engine::Ref<GameEventListener>> _EventListeners;

    void Reflect(engine::Reflector& r);

    // Makes every registered listener respond, the most recently registered first. Listeners may
    // sign on and off while they respond: one registered during the walk waits for the next
    // raise, one unregistered before its turn does not respond, and nobody is met twice.
    void Raise();
    // Appends `listener` unless the list holds it already.
    void RegisterListener(GameEventListener* listener);
    // Removes `listener` when the list holds it.
    void UnregisterListener(GameEventListener* listener);

private:
    // One walk of Raise in progress: the entries below `unvisited` are still to respond. Walks
    // nest when a response raises this event again.
    struct Walk {
        std::size_t unvisited;
        Walk* outer;
    };
    Walk* walk_ = nullptr;
};

}  // namespace QuorvelGameKit
