/*
 * Plays a short scale pulse that widens and flattens the object, then narrows and heightens it,
 * then returns it to its original scale. AfterAwake stores that scale and hooks the pulse to
 * _OnAllAction; each SquashAndStretch creates a Wait whose ticks call PulseStep and whose time-out
 * calls PulseEnd. PulseScale holds the arithmetic and touches no component state.
 */
#include "kit/motion/LocalScaleSquashAndStretchAnimation.h"

#include <fmt/format.h>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "kit/motion/MotionChecks.h"
#include "kit/timing/Wait.h"
#include "kit/timing/WaitTimer.h"

namespace QuorvelGameKit {

void LocalScaleSquashAndStretchAnimation::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_Time", _Time);
    r.Field("_Value", _Value);
    r.Field("_originalScale", _originalScale);
    r.Method("SquashAndStretch", &LocalScaleSquashAndStretchAnimation::SquashAndStretch);
}

void LocalScaleSquashAndStretchAnimation::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    // The negated form also catches NaN, which fails the >= test.
    if (!(_Time >= 0.0f && MotionChecks::Finite(_Time)))
        warnings.push_back(fmt::format("_Time must be 0 or more seconds, not {}", _Time));
    if (!MotionChecks::Finite(_Value))
        warnings.push_back(fmt::format("_Value must be a finite number, not {}", _Value));
}

void LocalScaleSquashAndStretchAnimation::AfterAwake() {
    CommenEvents::AfterAwake();
    _OnAllAction += engine::Bind(this, &LocalScaleSquashAndStretchAnimation::SquashAndStretch);
    // Taken once, before this component has scaled anything, so a pulse begun during another still
    // returns to the true scale and not to a squashed one.
    _originalScale = transform()->localScale();
}

// The pulse's callbacks hold handles, not pointers: a pulse whose component has gone by the time
// its timer ticks does nothing.
void LocalScaleSquashAndStretchAnimation::SquashAndStretch() {
    Wait wait(_Time);
    const engine::Ref<LocalScaleSquashAndStretchAnimation> self(this);
    // The Wait is a local that is gone when this method returns, so the callbacks keep their own
    // copy of the timer's handle.
    const engine::Ref<WaitTimer> timer = wait._timer;
    wait.OnWaitAction() += [self, timer] {
        LocalScaleSquashAndStretchAnimation* animation = self.Get();
        const WaitTimer* ticking = timer.Get();
        if (animation && ticking) animation->PulseStep(*ticking);
    };
    wait.OnTimeOutAction() += [self] {
        if (LocalScaleSquashAndStretchAnimation* animation = self.Get()) animation->PulseEnd();
    };
}

void LocalScaleSquashAndStretchAnimation::PulseStep(const WaitTimer& timer) {
    // The timer's progress, as its Wait handle reads it.
    const float T = timer._maxTime == 0.0f ? 0.0f : engine::Mathf::Clamp01(timer._currentTime / timer._maxTime);
    const engine::Vector3 scale = PulseScale(T, _originalScale, transform()->localScale(), _Value);
    if (MotionChecks::Finite(scale)) transform()->localScale(scale);
}

// Restores all three axes exactly, whatever progress the last tick had reached.
void LocalScaleSquashAndStretchAnimation::PulseEnd() { transform()->localScale(_originalScale); }

// Gives the scale for progress T from the original scale o, the current scale c and the strength
// v. z is passed through from c in every phase.
engine::Vector3 LocalScaleSquashAndStretchAnimation::PulseScale(float T, const engine::Vector3& o,
                                                                const engine::Vector3& c, float v) {
    using engine::Mathf;
    if (T < 0.33f) {
        // Interpolates from the original: with o.x = o.y = 1, v = 0.2 and T = 0.165, u is 0.5 and
        // the result is x 1.1, y 0.9.
        const float u = Mathf::Clamp((T / 0.33f), 0.0f, 1.0f);
        return {o.x + (o.x * (1.0f + v) - o.x) * u, o.y + (o.y * (1.0f - v) - o.y) * u, c.z};
    }
    if (T < 0.66f) {
        const float u = Mathf::Clamp((T - 0.33f) / 0.33f, 0.0f, 1.0f);
        // Starts from the current scale, which the previous tick wrote, so each tick closes the
        // share u of the gap that is left. With the target x at 0.8, an x of 1.2 at u = 0.5
        // becomes 1.0, and the next tick goes on from there. The curve in between therefore
        // depends on the number of ticks.
        return {c.x + (o.x * (1.0f - v) - c.x) * u, c.y + (o.y * (1.0f + v) - c.y) * u, c.z};
    }
    // The last phase is 0.34 wide so that T = 1 gives u = 1 and lands on the original x and y.
    const float u = Mathf::Clamp((T - 0.66f) / 0.34f, 0.0f, 1.0f);
    return {c.x + (o.x - c.x) * u, c.y + (o.y - c.y) * u, c.z};
}

}  // namespace QuorvelGameKit
