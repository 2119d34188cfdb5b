/*
 * Polls a boolean reference every frame and applies it to one child object, which is looked up on
 * demand.
 */
#include "kit/logic/ActiveChildIfBool.h"

#include "engine/core/Transform.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void ActiveChildIfBool::Reflect(engine::Reflector& r) {
    r.Field("_Value", _Value);
    r.Field("_child", _child);
}

void ActiveChildIfBool::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(_Value, "_Value", warnings);
    if (!_child && transform()->childCount() == 0)
        warnings.push_back("_child is not set and the object has no children: nothing is switched");
}

void ActiveChildIfBool::Update() {
    // The result is stored in _child, so the lookup is repeated only when that reference is empty;
    // another child that later becomes the first does not replace it.
    if (!_child && transform()->childCount() > 0)
        _child = engine::Ref<engine::GameObject>(transform()->GetChild(0)->gameObject());
    if (!_child || !ReferenceChecks::CanRead(_Value)) return;
    _child->SetActive(_Value.Value());
}

}  // namespace QuorvelGameKit
