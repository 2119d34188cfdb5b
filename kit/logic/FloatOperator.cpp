/*
 * Compares two floats and raises an event for equal, bigger or smaller. AfterAwake hangs Compare
 * on the base's _OnAllAction, and Reflect offers it by name.
 */
#include "kit/logic/FloatOperator.h"

#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void FloatOperator::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_ValueOne", _ValueOne);
    r.Field("_ValueTwo", _ValueTwo);
    r.Field("OnEqual", OnEqual);
    r.Field("OnBiggerThenValueOne", OnBiggerThenValueOne);
    r.Field("OnSmallThenValueOne", OnSmallThenValueOne);
    r.Method("Compare", &FloatOperator::Compare);
}

void FloatOperator::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    ReferenceChecks::Warn(_ValueOne, "_ValueOne", warnings);
    ReferenceChecks::Warn(_ValueTwo, "_ValueTwo", warnings);
}

void FloatOperator::AfterAwake() { _OnAllAction += engine::Bind(this, &FloatOperator::Compare); }

void FloatOperator::Compare() {
    if (!ReferenceChecks::CanRead(_ValueOne) || !ReferenceChecks::CanRead(_ValueTwo)) return;
    // Listeners run between the tests: if one of OnEqual's raises the variable behind _ValueTwo,
    // OnBiggerThenValueOne follows in the same call.
    if (_ValueOne.Value() == _ValueTwo.Value()) OnEqual.Invoke();
    // The event names place the second value against the first: 2 and 5 raise
    // OnBiggerThenValueOne.
    if (_ValueOne.Value() < _ValueTwo.Value()) OnBiggerThenValueOne.Invoke();
    if (_ValueOne.Value() > _ValueTwo.Value()) OnSmallThenValueOne.Invoke();
}

}  // namespace QuorvelGameKit
