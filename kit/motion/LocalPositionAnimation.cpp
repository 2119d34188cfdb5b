/*
 * Plays a curve as an offset on the local position. Play only resets the clock and raises
 * _playing; Update does the work, advancing the clock through CurveRun, writing the position and
 * then deciding whether the run stops or loops. Each position is computed from _startPos and not
 * from the current position, so offsets do not pile up over frames.
 */
#include "kit/motion/LocalPositionAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/motion/CurveRun.h"
#include "kit/motion/MotionChecks.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void LocalPositionAnimation::Reflect(engine::Reflector& r) {
    r.Field("_StartOnEnable", _StartOnEnable);
    r.Field("_IsLoop", _IsLoop);
    r.Field("_StartPosIsZero", _StartPosIsZero);
    r.Field("_Value", _Value);
    r.Field("_Time", _Time);
    r.Field("_Curve", _Curve);
    r.Field("_startPos", _startPos);
    r.Field("_playing", _playing);
    r.Field("_currentTime", _currentTime);
    r.Method("Play", &LocalPositionAnimation::Play);
}

void LocalPositionAnimation::CollectWarnings(std::vector<std::string>& warnings) const {
    MotionChecks::WarnFinite(_Value, "_Value", warnings);
    MotionChecks::WarnDuration(_Time, "_Time", warnings);
}

// Needed when _StartOnEnable is off: OnEnable then takes no start position, yet Play can still be
// called.
void LocalPositionAnimation::Start() { TakeStartPosition(); }

// Taken again at every activation, so an object reactivated in mid-run starts from where it stands.
void LocalPositionAnimation::OnEnable() {
    if (!_StartOnEnable) return;
    TakeStartPosition();
    // If a run was still in progress, Play returns at once: the clock carries on, but the offset
    // now counts from the new start.
    Play();
}

void LocalPositionAnimation::Play() {
    if (_playing) return;
    _currentTime = 0.0f;
    _playing = true;
}

void LocalPositionAnimation::TakeStartPosition() {
    _startPos = _StartPosIsZero ? engine::Vector3::zero() : transform()->localPosition();
}

// A setting that cannot be read leaves the object where it is; the run still advances and ends.
void LocalPositionAnimation::Update() {
    if (!_playing) return;
    const CurveRun::Step step = CurveRun::Advance(_currentTime, engine::Time::deltaTime(),
                                                  ReferenceChecks::CanRead(_Time) ? _Time.Value() : 0.0f);
    if (ReferenceChecks::CanRead(_Value)) {
        // From (1, 0, 0) with _Value (0, 2, 0) and a curve value of 0.5 this gives (1, 1, 0).
        const engine::Vector3 position = _startPos + _Value.Value() * _Curve.Evaluate(step.t);
        if (MotionChecks::Finite(position)) transform()->localPosition(position);
    }
    // Decided after the write above, so the curve's end at t = 1 is shown before a loop goes back
    // to 0.
    if (step.ended) _playing = _IsLoop;
    if (step.ended && _IsLoop) _currentTime = 0.0f;
}

}  // namespace QuorvelGameKit
