#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "kit/characters/BaseCharacter.h"

namespace QuorvelGameKit {

// The death subscriptions of the components that count deaths of a list of characters (IfAllDead,
// EnemyCombo). A listed entry that names no live character is skipped: it never dies, so a list
// holding one never completes, which the settings check reports. Unsubscribing goes only to the
// characters that still live, so a watched character destroyed first leaves nothing behind, and a
// watcher destroyed first leaves no listener in a character that outlives it.
class DeathCounter {
public:
    static void Subscribe(const std::vector<engine::Ref<BaseCharacter>>& characters, const engine::Delegate<>& onDeath);
    static void Unsubscribe(const std::vector<engine::Ref<BaseCharacter>>& characters,
                            const engine::Delegate<>& onDeath);
    // An empty list and entries that name no character, one line each.
    static void Warn(const std::vector<engine::Ref<BaseCharacter>>& characters, std::vector<std::string>& warnings);
};

}  // namespace QuorvelGameKit
