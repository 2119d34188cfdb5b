/*
 * Watches a float and raises an event when it changes, with _delta as the memory between frames.
 */
#include "kit/logic/IfFloatChange.h"

#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void IfFloatChange::Reflect(engine::Reflector& r) {
    r.Field("DontCallOnEnable", DontCallOnEnable);
    r.Field("_Value", _Value);
    r.Field("_OnChange", _OnChange);
    r.Field("_delta", _delta);
}

void IfFloatChange::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(_Value, "_Value", warnings);
}

void IfFloatChange::OnEnable() {
    if (DontCallOnEnable && ReferenceChecks::CanRead(_Value)) _delta = _Value.Value();
}

void IfFloatChange::Update() {
    if (!ReferenceChecks::CanRead(_Value)) return;
    if (_delta == _Value.Value()) return;
    // Listeners run before _delta is stored, so a change they make to the variable counts as seen
    // and raises nothing next frame.
    _OnChange.Invoke();
    _delta = _Value.Value();
}

}  // namespace QuorvelGameKit
