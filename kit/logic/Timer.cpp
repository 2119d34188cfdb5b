/*
 * Runs a frame-driven stopwatch whose state is _tang, _duration and _start. _StartTimer sets all
 * three, whether OnEnable or a caller of the reflected method starts it, and Update then moves the
 * clock until the run ends. The length is copied into _duration at the start, so a later change of
 * _Time does not alter a run in progress.
 */
#include "kit/logic/Timer.h"

#include "engine/core/DueFirings.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void Timer::Reflect(engine::Reflector& r) {
    r.Field("_StartOnEnable", _StartOnEnable);
    r.Field("_Time", _Time);
    r.Field("Repeat", Repeat);
    r.Field("_tang", _tang);
    r.Field("_start", _start);
    r.Field("_duration", _duration);
    r.Field("StartCallBack", StartCallBack);
    r.Field("EndCallBack", EndCallBack);
    r.Method("_StartTimer", &Timer::_StartTimer);
}

void Timer::CollectWarnings(std::vector<std::string>& warnings) const {
    if (_StartOnEnable) ReferenceChecks::Warn(_Time, "_Time", warnings);
    if (_StartOnEnable && Repeat && ReferenceChecks::CanRead(_Time))
        engine::WarnIntervalBelowAFrame("_Time", _Time.Value(), 1, warnings);
}

void Timer::OnEnable() {
    if (_StartOnEnable && ReferenceChecks::CanRead(_Time)) _StartTimer(_Time.Value());
}

void Timer::Update() {
    if (!_start) return;
    if (_tang >= _duration) {
        // Cleared before the callback, so that an EndCallBack which calls _StartTimer leaves its
        // new run going.
        _start = false;
        EndCallBack.Invoke();
        if (Repeat) {
            _tang = 0.0f;
            _start = true;
        }
        return;
    }
    if (_tang == 0.0f) StartCallBack.Invoke();
    // With 1 s and frames of 0.4 s, _tang goes 0, 0.4, 0.8, 1, and the fourth Update ends the run.
    _tang = engine::Mathf::Clamp(_tang + engine::Time::deltaTime(), 0.0f, _duration);
}

void Timer::_StartTimer(float _time) {
    _tang = 0.0f;
    _start = true;
    _duration = _time;
}

}  // namespace QuorvelGameKit
