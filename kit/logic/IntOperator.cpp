/*
 * Compares two whole numbers and raises an event for equal, bigger or smaller. AfterAwake hangs
 * Compare on the base's _OnAllAction, and Reflect offers it by name; both references must be
 * readable before any test runs.
 */
#include "kit/logic/IntOperator.h"

#include "kit/logic/LogicReferences.h"

namespace QuorvelGameKit {

void IntOperator::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_ValueOne", _ValueOne);
    r.Field("_ValueTwo", _ValueTwo);
    r.Field("OnEqual", OnEqual);
    r.Field("OnBiggerThenValueOne", OnBiggerThenValueOne);
    r.Field("OnSmallThenValueOne", OnSmallThenValueOne);
    r.Method("Compare", &IntOperator::Compare);
}

void IntOperator::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    LogicReferences::Warn(_ValueOne, "_ValueOne", warnings);
    LogicReferences::Warn(_ValueTwo, "_ValueTwo", warnings);
}

void IntOperator::AfterAwake() {
    CommenEvents::AfterAwake();
    _OnAllAction += engine::Bind(this, &IntOperator::Compare);
}

void IntOperator::Compare() {
    if (!LogicReferences::CanRead(_ValueOne) || !LogicReferences::CanRead(_ValueTwo)) return;
    // With 3 and 7 only OnBiggerThenValueOne goes out; with 4 and 4 only OnEqual, unless one of
    // its listeners changes a value before the next two tests read it.
    if (_ValueOne.Value() == _ValueTwo.Value()) OnEqual.Invoke();
    if (_ValueOne.Value() < _ValueTwo.Value()) OnBiggerThenValueOne.Invoke();
    if (_ValueOne.Value() > _ValueTwo.Value()) OnSmallThenValueOne.Invoke();
}

}  // namespace QuorvelGameKit
