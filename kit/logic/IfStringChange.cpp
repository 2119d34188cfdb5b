/*
 * Watches a text and raises an event when it changes, with _delta as the memory between frames.
 */
#include "kit/logic/IfStringChange.h"

#include "kit/logic/LogicReferences.h"

namespace QuorvelGameKit {

void IfStringChange::Reflect(engine::Reflector& r) {
    r.Field("DontCallOnEnable", DontCallOnEnable);
    r.Field("_Value", _Value);
    r.Field("_OnChange", _OnChange);
}

void IfStringChange::CollectWarnings(std::vector<std::string>& warnings) const {
    LogicReferences::Warn(_Value, "_Value", warnings);
}

void IfStringChange::OnEnable() {
    if (DontCallOnEnable && LogicReferences::CanRead(_Value)) _delta = _Value.Value();
}

void IfStringChange::Update() {
    if (!LogicReferences::CanRead(_Value)) return;
    // The optional is tested before it is dereferenced; while it holds nothing, the comparison is
    // skipped and the event goes out.
    if (_delta && *_delta == _Value.Value()) return;
    _OnChange.Invoke();
    _delta = _Value.Value();
}

}  // namespace QuorvelGameKit
