#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

// Turns the local rotation away from the rotation it had before its first frame by the Euler
// angles `_Value` (degrees) times a curve over the run's normalised time, in the object's own
// frame, for `_Time` seconds; with `_Loop` a run that ends starts again at once.
class LocalRotationAnimation : public engine::Behaviour {
public:
    bool _StartOnEnable = false;
    bool _Loop = false;
    Vector3Reference _Value;  // degrees
    FloatReference _Time;     // seconds
    engine::AnimationCurve _Curve;
    engine::Quaternion _startRot = engine::Quaternion::identity();
    bool _playing = false;
    float _currentTime = 0.0f;  // seconds

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Starts a run from the beginning unless one is in progress.
    void Play();
};

}  // namespace QuorvelGameKit
