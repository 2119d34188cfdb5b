/*
 * Attaches one death callback to the characters in a list, detaches it again, and reports list
 * entries that cannot supply a death. Subscribe and Unsubscribe test each entry at the time of the
 * call, so a character can be present for the first and gone by the second.
 */
#include "kit/combat/DeathCounter.h"

#include <fmt/format.h>

#include <cstddef>

namespace QuorvelGameKit {

void DeathCounter::Subscribe(const std::vector<engine::Ref<BaseCharacter>>& characters,
                             const engine::Delegate<>& onDeath) {
    for (const engine::Ref<BaseCharacter>& character : characters)
        if (character.IsLive()) character->OnDieAction += onDeath;
}

void DeathCounter::Unsubscribe(const std::vector<engine::Ref<BaseCharacter>>& characters,
                               const engine::Delegate<>& onDeath) {
    for (const engine::Ref<BaseCharacter>& character : characters)
        if (character.IsLive()) character->OnDieAction -= onDeath;
}

void DeathCounter::Warn(const std::vector<engine::Ref<BaseCharacter>>& characters, std::vector<std::string>& warnings) {
    if (characters.empty()) warnings.push_back("Characters is empty: it never completes");
    // An index is used because the message names the slot: a dead reference in second place is
    // reported as Characters[1].
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (!characters[i].IsLive())
            warnings.push_back(fmt::format("Characters[{}] names no character: no death of it is counted", i));
}

}  // namespace QuorvelGameKit
