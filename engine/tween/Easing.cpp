/*
 * Maps a tween's elapsed share of time, 0 to 1, to its progress along a chosen curve. Evaluate
 * clamps the time, answers both ends without using a formula, and otherwise switches to the
 * curve's expression, with helpers for the bounce, spring and punch shapes. Nothing is stored
 * between calls. Results may leave the range 0 to 1, as the back curves do.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::tween {

namespace {

constexpr float kPi = Mathf::PI;
// The back curves' overshoot: about 10% past the target.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    // Equals d squared, which makes every arc reach exactly 1 where it meets the next. Changing
    // one constant alone would make the curve jump.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Centres the arc on its lowest point, 0.75 high. For t = 0.5 the offset is -0.125 / d,
        // giving 0.015625 + 0.75 = 0.765625.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine that quickens with t and fades as t nears 1, added to plain t. It needs t no greater than
// 1, because a negative base under the power gives NaN.
float Spring(float t) {
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
}

}  // namespace

// Swings around 0 and halves in strength with every 0.1 of t, peaking near 0.59 early on. The end
// test is needed because the formula alone would leave about 0.0008 at t = 1.
float Easing::PunchWave(float t) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    constexpr float period = 0.3f;
    return std::pow(2.0f, -10.0f * t) * std::sin(t * 2.0f * kPi / period);
}

float Easing::Evaluate(EaseType ease, float t) {
    t = Mathf::Clamp01(t);
    // The ends are exact for every curve, whatever the rounding of its formula.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return EndValue(ease);
    // Time left. Most out curves are the in curve mirrored through it: easeOutQuad at 0.25 is 1 -
    // 0.75 * 0.75 = 0.4375.
    const float u = 1.0f - t;
    switch (ease) {
        case EaseType::linear:
            return t;
        case EaseType::easeInQuad:
            return t * t;
        case EaseType::easeOutQuad:
            return 1.0f - u * u;
        case EaseType::easeInOutQuad:
            // The factor 2 makes both halves meet at 0.5 when t is 0.5; the higher powers use 4, 8
            // and 16 for the same reason.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case EaseType::easeInCubic:
            return t * t * t;
        case EaseType::easeOutCubic:
            return 1.0f - u * u * u;
        case EaseType::easeInOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case EaseType::easeInQuart:
            return t * t * t * t;
        case EaseType::easeOutQuart:
            return 1.0f - u * u * u * u;
        case EaseType::easeInOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
        case EaseType::easeInQuint:
            return t * t * t * t * t;
        case EaseType::easeOutQuint:
            return 1.0f - u * u * u * u * u;
        case EaseType::easeInOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - 16.0f * u * u * u * u * u;
        case EaseType::easeInSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case EaseType::easeOutSine:
            return std::sin(t * kPi * 0.5f);
        case EaseType::easeInOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case EaseType::easeInExpo:
            // Tends to 2^-10, about 0.001, as t nears 0, so the exact start comes from the test
            // above.
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case EaseType::easeOutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case EaseType::easeInOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, 10.0f - 20.0f * t);
        case EaseType::easeInCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case EaseType::easeOutCirc:
            return std::sqrt(1.0f - u * u);
        case EaseType::easeInOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (1.0f + std::sqrt(1.0f - 4.0f * u * u));
        case EaseType::easeInBack:
            // Negative until t passes about 0.63.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case EaseType::easeOutBack:
            return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
        case EaseType::easeInOutBack: {
            if (t < 0.5f) {
                const float s = 2.0f * t;
                return 0.5f * s * s * ((kBackInOut + 1.0f) * s - kBackInOut);
            }
            const float s = 2.0f * u;
            return 1.0f - 0.5f * s * s * ((kBackInOut + 1.0f) * s - kBackInOut);
        }
        case EaseType::easeInBounce:
            return 1.0f - OutBounce(u);
        case EaseType::easeOutBounce:
            return OutBounce(t);
        case EaseType::easeInOutBounce:
            // Each half runs a full bounce at double speed and half height; t = 0.25 gives 0.5 *
            // (1 - 0.765625), about 0.117.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
        case EaseType::easeInElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case EaseType::easeOutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        case EaseType::easeInOutElastic: {
            // The offset 11.125 puts the sine at -1 when t is 0.5, so both branches give 0.5
            // there.
            const float w = (20.0f * t - 11.125f) * (2.0f * kPi / 4.5f);
            return t < 0.5f ? -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) * std::sin(w)
                            : 0.5f * std::pow(2.0f, 10.0f - 20.0f * t) * std::sin(w) + 1.0f;
        }
        case EaseType::spring:
            return Spring(t);
        case EaseType::punch:
            return PunchWave(t);
    }
    return t;  // a number that names no curve (read from a file as a number) runs linear
}

}  // namespace engine::tween
