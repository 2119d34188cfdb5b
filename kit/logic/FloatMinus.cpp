/*
 * Subtracts one float reference from another and writes the difference to a third. _Minus runs
 * from _OnAllAction, from Update while _Update is set, and from calls by name.
 */
#include "kit/logic/FloatMinus.h"

#include "kit/logic/FloatResult.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void FloatMinus::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_Float1", _Float1);
    r.Field("_Float2", _Float2);
    r.Field("_Result", _Result);
    r.Field("_Update", _Update);
    r.Method("_Minus", &FloatMinus::_Minus);
}

void FloatMinus::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    FloatResult::Warn(_Float1, _Float2, _Result, warnings);
}

void FloatMinus::AfterAwake() { _OnAllAction += engine::Bind(this, &FloatMinus::_Minus); }

void FloatMinus::Update() {
    if (_Update) _Minus();
}

void FloatMinus::_Minus() {
    if (!FloatResult::CanCompute(_Float1, _Float2, _Result)) return;
    // The order of the operands counts: 5 in _Float1 and 8 in _Float2 give -3, with no stop at
    // zero.
    _Result.Value(_Float1.Value() - _Float2.Value());
}

}  // namespace QuorvelGameKit
