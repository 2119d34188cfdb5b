/*
 * Advances a clock the caller owns and derives the normalised time: 0.5 s plus 0.25 s of 1.5 s
 * gives t = 0.5.
 */
#include "kit/motion/CurveRun.h"

#include "engine/math/Mathf.h"

namespace QuorvelGameKit {

CurveRun::Step CurveRun::Advance(float& currentTime, float deltaTime, float duration) {
    // Written as a negation because NaN fails every comparison and must land here too.
    if (!(duration > 0.0f)) duration = 0.0f;
    currentTime = engine::Mathf::Clamp(currentTime + deltaTime, 0.0f, duration);
    Step step;
    step.t = duration == 0.0f ? 0.0f : engine::Mathf::Clamp01(currentTime / duration);
    step.ended = currentTime >= duration;
    return step;
}

}  // namespace QuorvelGameKit
