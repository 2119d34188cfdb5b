/*
 * Shows the entry of _List at position Index and hides the other live entries. Activation applies
 * the index at once; after that each frame compares Index with _deltaIndx and walks the list again
 * only when they differ. AddIndex just changes Index, so the new entry appears at the next Update.
 */
#include "kit/logic/ActiveSelectedChildFromList.h"

#include <fmt/format.h>

#include "kit/logic/ActiveSelectedChild.h"
#include "kit/logic/LogicReferences.h"

namespace QuorvelGameKit {

void ActiveSelectedChildFromList::Reflect(engine::Reflector& r) {
    r.Field("_List", _List);
    r.Field("Index", Index);
    r.Field("_deltaIndx", _deltaIndx);
    r.Method("AddIndex", &ActiveSelectedChildFromList::AddIndex);
}

void ActiveSelectedChildFromList::CollectWarnings(std::vector<std::string>& warnings) const {
    LogicReferences::Warn(Index, "Index", warnings);
    if (_List.empty()) warnings.push_back("_List is empty: nothing is shown");
    for (std::size_t i = 0; i < _List.size(); ++i)
        if (!_List[i]) warnings.push_back(fmt::format("_List[{}] names no scene object", i));
}

void ActiveSelectedChildFromList::OnEnable() { UpdateActiveChild(); }

void ActiveSelectedChildFromList::Update() {
    if (!LogicReferences::CanRead(Index)) return;
    if (_deltaIndx == static_cast<float>(Index.Value())) return;
    // OnEnable leaves _deltaIndx alone, so with Index 2 and _deltaIndx 0 the first Update applies
    // the selection once more and then records 2.
    UpdateActiveChild();
    _deltaIndx = static_cast<float>(Index.Value());
}

// The list is read by position afresh: an activation may run code that changes it.
void ActiveSelectedChildFromList::UpdateActiveChild() {
    if (!LogicReferences::CanRead(Index)) return;
    // Positions are compared in 64 bits: a negative Index, or one past the end, equals none of
    // them, and every live entry goes off.
    for (std::size_t i = 0; i < _List.size(); ++i)
        if (engine::GameObject* entry = _List[i].Get())
            entry->SetActive(static_cast<int64_t>(i) == int64_t{Index.Value()});
}

void ActiveSelectedChildFromList::AddIndex(int32_t value) {
    if (LogicReferences::CanRead(Index)) Index.Value(ActiveSelectedChild::SaturatingAdd(Index.Value(), value));
}

}  // namespace QuorvelGameKit
