/*
 * Toggles another object's active flag on a timer kept in _tang. An Update either counts time or
 * toggles, and does neither while one of the two references cannot be read.
 */
#include "kit/logic/Blink.h"

#include "engine/core/DueFirings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void Blink::Reflect(engine::Reflector& r) {
    r.Field("_BlinkInterval", _BlinkInterval);
    r.Field("_Object", _Object);
    r.Field("_tang", _tang);
}

void Blink::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(_BlinkInterval, "_BlinkInterval", warnings);
    if (ReferenceChecks::CanRead(_BlinkInterval))
        engine::WarnIntervalBelowAFrame("_BlinkInterval", _BlinkInterval.Value(), 1, warnings);
    ReferenceChecks::Warn(_Object, "_Object", true, warnings);
    // The check covers only an object set directly (Mode 0); one that comes from another source is
    // not compared.
    if (_Object.Mode == 0 && _Object.Constance.Get() == gameObject())
        warnings.push_back("_Object is the blinking object itself: once switched off it never comes back");
}

void Blink::Update() {
    if (!ReferenceChecks::CanRead(_BlinkInterval) || !ReferenceChecks::CanRead(_Object)) return;
    if (_tang < _BlinkInterval.Value()) {
        _tang += engine::Time::deltaTime();
        return;
    }
    // The excess is dropped, not carried over: with an interval of 0.5 and frames of 0.2 s, _tang
    // goes 0.2, 0.4, 0.6 and the fourth frame toggles.
    _tang = 0.0f;
    if (engine::GameObject* object = _Object.Value().Get()) object->SetActive(!object->activeSelf());
}

}  // namespace QuorvelGameKit
