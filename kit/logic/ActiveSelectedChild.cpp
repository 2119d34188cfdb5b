/*
 * Shows the child whose position equals Index and hides the others. OnEnable applies the selection
 * at once; Update applies it again when Index differs from _deltaIndx, the value it last handled.
 * AddIndex only changes Index and leaves the switching to that comparison.
 */
#include "kit/logic/ActiveSelectedChild.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/logic/LogicReferences.h"

namespace QuorvelGameKit {

void ActiveSelectedChild::Reflect(engine::Reflector& r) {
    r.Field("Index", Index);
    r.Field("_deltaIndx", _deltaIndx);
    r.Method("AddIndex", &ActiveSelectedChild::AddIndex);
}

void ActiveSelectedChild::CollectWarnings(std::vector<std::string>& warnings) const {
    LogicReferences::Warn(Index, "Index", warnings);
    if (transform()->childCount() == 0) warnings.push_back("the object has no children: nothing is shown");
}

void ActiveSelectedChild::OnEnable() { UpdateActiveChild(); }

void ActiveSelectedChild::Update() {
    if (!LogicReferences::CanRead(Index)) return;
    // While the index is unchanged the children are left alone, so a state set on them by other
    // code lasts until Index changes or the object is enabled again.
    if (_deltaIndx == static_cast<float>(Index.Value())) return;
    UpdateActiveChild();
    _deltaIndx = static_cast<float>(Index.Value());
}

void ActiveSelectedChild::UpdateActiveChild() {
    if (!LogicReferences::CanRead(Index)) return;
    engine::Transform* own = transform();
    // An index outside the children, such as -1 or 3 with three children, matches none and
    // deactivates them all.
    for (std::size_t i = 0; i < own->childCount(); ++i)
        own->GetChild(i)->gameObject()->SetActive(static_cast<int64_t>(i) == int64_t{Index.Value()});
}

void ActiveSelectedChild::AddIndex(int32_t value) {
    if (LogicReferences::CanRead(Index)) Index.Value(SaturatingAdd(Index.Value(), value));
}

int32_t ActiveSelectedChild::SaturatingAdd(int32_t a, int32_t b) {
    // Added in 64 bits because signed 32-bit overflow is undefined: 2147483647 + 1 gives
    // 2147483648 here and is clamped back to 2147483647.
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace QuorvelGameKit
