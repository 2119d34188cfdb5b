#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "kit/timing/WaitTimer.h"

namespace QuorvelGameKit {

// Grows the object from nothing to the local scale it had at creation over 0.5 seconds,
// whenever it becomes active. An activation while it still grows starts again from nothing: the
// growth in progress is dropped, so it cannot pull the scale up from under the new one.
class ObjectAppearScaleEffect : public engine::Behaviour {
public:
    static constexpr float kGrowTime = 0.5f;  // seconds

    engine::Vector3 _originalScale;

    void Reflect(engine::Reflector& r);

    void Awake() override;
    void OnEnable() override;

    // Starts a growth of `transform`'s local scale to `originalScale` over kGrowTime: every
    // frame the scale closes the share T (the timer's progress) of what is left, and the frame
    // at T = 1 lands on it exactly. Answers the growth's timer.
    static engine::Ref<WaitTimer> Grow(engine::Transform& transform, const engine::Vector3& originalScale);
    // Drops the timer's callbacks and the timer, if it still runs.
    static void Cancel(engine::Ref<WaitTimer>& timer);

private:
    engine::Ref<WaitTimer> growth_;
};

}  // namespace QuorvelGameKit
