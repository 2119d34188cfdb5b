/*
 * Plays a curve as a turn on the local rotation. Play arms the run, and Update advances the clock
 * through CurveRun, writes the rotation and then stops or rewinds. Until Start has stored the
 * object's rotation, _startRot holds the identity or a value set through reflection.
 */
#include "kit/motion/LocalRotationAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/motion/CurveRun.h"
#include "kit/motion/MotionChecks.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void LocalRotationAnimation::Reflect(engine::Reflector& r) {
    r.Field("_StartOnEnable", _StartOnEnable);
    r.Field("_Loop", _Loop);
    r.Field("_Value", _Value);
    r.Field("_Time", _Time);
    r.Field("_Curve", _Curve);
    r.Field("_startRot", _startRot);
    r.Field("_playing", _playing);
    r.Field("_currentTime", _currentTime);
    r.Method("Play", &LocalRotationAnimation::Play);
}

void LocalRotationAnimation::CollectWarnings(std::vector<std::string>& warnings) const {
    MotionChecks::WarnFinite(_Value, "_Value", warnings);
    MotionChecks::WarnDuration(_Time, "_Time", warnings);
}

// The start rotation is taken once: later activations turn from the same rotation.
void LocalRotationAnimation::Start() { _startRot = transform()->localRotation(); }

void LocalRotationAnimation::OnEnable() {
    if (_StartOnEnable) Play();
}

void LocalRotationAnimation::Play() {
    // A call in mid-run is ignored, so reactivating the object resumes the old run at its stored
    // time and does not restart it.
    if (_playing) return;
    _currentTime = 0.0f;
    _playing = true;
}

// A setting that cannot be read leaves the rotation as it is; the run still advances and ends.
void LocalRotationAnimation::Update() {
    if (!_playing) return;
    const CurveRun::Step step = CurveRun::Advance(_currentTime, engine::Time::deltaTime(),
                                                  ReferenceChecks::CanRead(_Time) ? _Time.Value() : 0.0f);
    if (ReferenceChecks::CanRead(_Value)) {
        // The angles are scaled before they become a quaternion: (0, 90, 0) at a curve value of
        // 0.5 turns 45 degrees about y.
        const engine::Vector3 euler = _Value.Value() * _Curve.Evaluate(step.t);
        // _startRot stands on the left so the turn is about the object's own axes; swapped, it
        // would be about the parent's. Starting from it each frame keeps turns from adding up.
        if (MotionChecks::Finite(euler)) transform()->localRotation(_startRot * engine::Quaternion::Euler(euler));
    }
    // The final pose has been written by now, so a loop shows t = 1 before it rewinds.
    if (step.ended) _playing = _Loop;
    if (step.ended && _Loop) _currentTime = 0.0f;
}

}  // namespace QuorvelGameKit
