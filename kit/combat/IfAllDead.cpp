/*
 * Counts deaths in a list of characters and raises an event when the count reaches the list's
 * size. Start and OnDestroy add and remove the same handler.
 */
#include "kit/combat/IfAllDead.h"

#include "engine/core/Action.h"
#include "kit/combat/DeathCounter.h"

namespace QuorvelGameKit {

void IfAllDead::Reflect(engine::Reflector& r) {
    r.Field("Characters", Characters);
    r.Field("OnDeadListComplete", OnDeadListComplete);
    r.Field("deadList", deadList);
}

void IfAllDead::CollectWarnings(std::vector<std::string>& warnings) const { DeathCounter::Warn(Characters, warnings); }

void IfAllDead::Start() { DeathCounter::Subscribe(Characters, engine::Bind(this, &IfAllDead::Dead)); }

void IfAllDead::OnDestroy() { DeathCounter::Unsubscribe(Characters, engine::Bind(this, &IfAllDead::Dead)); }

void IfAllDead::Dead() {
    ++deadList;
    // With two characters listed, the second death gives 2 == 2 and raises the event; a third
    // gives 3 and does not.
    if (static_cast<std::size_t>(deadList) == Characters.size()) OnDeadListComplete.InvokeIfSet();
}

}  // namespace QuorvelGameKit
