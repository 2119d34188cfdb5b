/*
 * Adds two float references and writes the sum to a third. _Add does the work for _OnAllAction,
 * for Update while _Update is set, and for calls by name.
 */
#include "kit/logic/FloatAdd.h"

#include "kit/logic/FloatResult.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void FloatAdd::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_Float1", _Float1);
    r.Field("_Float2", _Float2);
    r.Field("_Result", _Result);
    r.Field("_Update", _Update);
    r.Method("_Add", &FloatAdd::_Add);
}

void FloatAdd::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    FloatResult::Warn(_Float1, _Float2, _Result, warnings);
}

void FloatAdd::AfterAwake() { _OnAllAction += engine::Bind(this, &FloatAdd::_Add); }

void FloatAdd::Update() {
    if (_Update) _Add();
}

void FloatAdd::_Add() {
    // All three references are checked before the sum is formed, so a failed check leaves the old
    // result standing.
    if (!FloatResult::CanCompute(_Float1, _Float2, _Result)) return;
    _Result.Value(_Float1.Value() + _Float2.Value());
}

}  // namespace QuorvelGameKit
