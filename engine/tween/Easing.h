#pragma once

#include "engine/tween/EaseType.h"

namespace engine::tween {

// The ease curves: progress t in [0, 1] to the fraction of the way from start to target. Every
// curve gives 0 at t = 0 and 1 at t = 1, except punch, which kicks out and comes back to 0.
// back, elastic and spring overshoot (values beyond [0, 1]) on their way.
class Easing {
public:
    Easing() = delete;

    static float Evaluate(EaseType ease, float t);
    // Where the curve ends: 1 (the target) for all but punch, which ends where it began.
    static float EndValue(EaseType ease) { return ease == EaseType::punch ? 0.0f : 1.0f; }
    // The punch wave: 0 at both ends, a fast kick to about 0.6 that rings down by t = 1.
    static float PunchWave(float t);
};

}  // namespace engine::tween
