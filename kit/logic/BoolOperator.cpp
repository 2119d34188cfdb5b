/*
 * Compares two bools and raises one event for equal and another for different. Compare is reached
 * through the base's _OnAllAction, where AfterAwake hangs it, or by the name given in Reflect.
 */
#include "kit/logic/BoolOperator.h"

#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void BoolOperator::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_ValueOne", _ValueOne);
    r.Field("_ValueTwo", _ValueTwo);
    r.Field("OnEqual", OnEqual);
    r.Field("OnNotEqual", OnNotEqual);
    r.Method("Compare", &BoolOperator::Compare);
}

void BoolOperator::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    ReferenceChecks::Warn(_ValueOne, "_ValueOne", warnings);
    ReferenceChecks::Warn(_ValueTwo, "_ValueTwo", warnings);
}

void BoolOperator::AfterAwake() { _OnAllAction += engine::Bind(this, &BoolOperator::Compare); }

void BoolOperator::Compare() {
    if (!ReferenceChecks::CanRead(_ValueOne) || !ReferenceChecks::CanRead(_ValueTwo)) return;
    // Listeners of OnEqual run before the second test, so one that changes either variable makes
    // the same call raise OnNotEqual too.
    if (_ValueOne.Value() == _ValueTwo.Value()) OnEqual.Invoke();
    if (_ValueOne.Value() != _ValueTwo.Value()) OnNotEqual.Invoke();
}

}  // namespace QuorvelGameKit
