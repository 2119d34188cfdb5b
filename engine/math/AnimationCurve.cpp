/*
 * Builds keyframe curves and samples them at any time. Sampling first folds the time into the
 * range of the keys according to the wrap modes, then finds the surrounding pair of keys and
 * blends them with a cubic. Both steps rely on keys being sorted by time; AddKey keeps that order,
 * but code that edits the public vector directly must keep it too.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

// Equal times would divide by zero in the slope, so that case becomes a single key and valueEnd is
// dropped.
AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

// Flat tangents at both ends give the ease: from 0 to 1, a quarter of the way in yields 0.15625.
AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

int AnimationCurve::AddKey(float time, float value) {
    auto at =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Keyframe& key, float t) { return key.time < t; });
    if (at != keys.end() && at->time == time) return -1;
    const auto index = at - keys.begin();
    keys.insert(at, Keyframe{time, value, 0, 0});
    return static_cast<int>(index);
}

// Needs at least one key; Evaluate checks that before calling.
float AnimationCurve::WrapTime(float time) const {
    const float start = keys.front().time;
    const float end = keys.back().time;
    const float span = end - start;
    if (span <= 0.0f) return start;
    // Times inside the range, both ends included, pass through unchanged. A looping curve
    // therefore gives its last value exactly at the end time.
    const WrapMode mode = time < start ? preWrapMode : time > end ? postWrapMode : WrapMode::ClampForever;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of its dividend, hence the correction: with keys from 0 to 2,
            // time -0.5 becomes 1.5.
            const float t = std::fmod(time - start, span);
            return start + (t < 0 ? t + span : t);
        }
        case WrapMode::PingPong: {
            // One period is there and back: with keys from 0 to 2, time 3 folds to 4 - 3 = 1.
            float t = std::fmod(time - start, 2.0f * span);
            if (t < 0) t += 2.0f * span;
            return start + (t > span ? 2.0f * span - t : t);
        }
        default:
            return std::clamp(time, start, end);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1) return keys.front().value;
    const float t = WrapTime(time);
    // Finds the first key strictly later than t, so a time exactly on a key starts the segment
    // leaving that key.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& key) { return v < key.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // Holds the left value until the next key. Feeding an infinite tangent to the cubic would give
    // infinities or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment's 0 to 1 parameter.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
