/*
 * Answers each read of a shared scene object with the stored one or with a fresh pick from a list.
 * Index and RandomIndex pick from LocalList, the weighted pick from PriorityList, and each tests
 * for an empty list first because the pick needs at least one entry. The picked entry is itself a
 * reference and may lead on to another variable.
 */
#include "kit/variables/GameObjectVariable.h"

#include <cstddef>

#include "engine/core/Random.h"
#include "kit/variables/ListPick.h"

namespace QuorvelGameKit {

engine::Ref<engine::GameObject> GameObjectVariable::GetSet() const {
    if (Type == VariableGetTypeEnum::FromValue) return Value;
    switch (IndexType) {
        case IndexTypeEnum::Index:
            if (LocalList.empty()) return {};
            return LocalList[ClampedIndex(ListIndex.Value(), LocalList.size())].Value();
        case IndexTypeEnum::RandomIndex:
            if (LocalList.empty()) return {};
            return LocalList[RandomIndex(LocalList.size())].Value();
        // Leaves the switch for the weighted pick below, which also serves an IndexType outside
        // the enum.
        case IndexTypeEnum::RandomIndexWithPriority:
            break;
    }
    return FromPriorityList();
}

// Both bounds are strict and the last match wins; a draw that no entry takes (one exactly on a
// bound, say) falls to the first entry.
engine::Ref<engine::GameObject> GameObjectVariable::FromPriorityList() const {
    if (PriorityList.empty()) return {};
    // With maxPriortyValue 10 and entries (0, 3) and (3, 10), a draw of 2 takes the first entry, 7
    // the second, and exactly 3 falls to the first.
    const float r = engine::Random::Range(0.0f, maxPriortyValue);
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < PriorityList.size(); ++i)
        if (PriorityList[i].min < r && r < PriorityList[i].max) chosen = i;
    return PriorityList[chosen].Object.Value();
}

void GameObjectVariable::PriortyList::Reflect(engine::Reflector& r) {
    r.Field("Object", Object);
    r.Field("Priority", Priority);
    r.Field("min", min);
    r.Field("max", max);
}

void GameObjectVariable::Reflect(engine::Reflector& r) {
    r.Field("Description", Description);
    r.Field("Type", Type);
    r.Field("Value", Value);
    r.Field("IndexType", IndexType);
    r.Field("ListIndex", ListIndex);
    r.Field("LocalList", LocalList);
    r.Field("PriorityList", PriorityList);
    // Upper end of the weighted draw; it has to agree with the entries' bounds, since an interval
    // lying wholly above it is never hit.
    r.Field("maxPriortyValue", maxPriortyValue);
    r.Method("SetValue", &GameObjectVariable::SetValue);
    r.Method("SetNull", &GameObjectVariable::SetNull);
}

}  // namespace QuorvelGameKit
