#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

// Offsets the local position from a start position by `_Value` times a curve over the run's
// normalised time, for `_Time` seconds; with `_IsLoop` a run that ends starts again at once.
class LocalPositionAnimation : public engine::Behaviour {
public:
    bool _StartOnEnable = false;
    bool _IsLoop = false;
    bool _StartPosIsZero = false;
    Vector3Reference _Value;
    FloatReference _Time;  // seconds
    engine::AnimationCurve _Curve;
    engine::Vector3 _startPos;
    bool _playing = false;
    float _currentTime = 0.0f;  // seconds

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Starts a run from the beginning unless one is in progress.
    void Play();

private:
    void TakeStartPosition();
};

}  // namespace QuorvelGameKit
