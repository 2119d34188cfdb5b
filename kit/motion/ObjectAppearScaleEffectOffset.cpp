/*
 * Chains two timers at each activation: a delay, whose time-out starts the growth. delay_ and
 * growth_ keep hold of them, so OnEnable can cancel whichever phase is in progress.
 */
#include "kit/motion/ObjectAppearScaleEffectOffset.h"

#include "engine/core/Transform.h"
#include "kit/motion/ObjectAppearScaleEffect.h"
#include "kit/timing/Wait.h"

namespace QuorvelGameKit {

void ObjectAppearScaleEffectOffset::Reflect(engine::Reflector& r) {
    r.Field("_delayMax", _delayMax);
    r.Field("_originalScale", _originalScale);
}

// The delay is fixed at creation: moving the object among its siblings later does not change it.
void ObjectAppearScaleEffectOffset::Awake() {
    // The + 1 makes the first sibling wait too: index 0 waits 0.1 seconds, index 3 waits 0.4.
    _delayMax = static_cast<float>(transform()->GetSiblingIndex() + 1) * kDelayStep;
    _originalScale = transform()->localScale();
}

void ObjectAppearScaleEffectOffset::OnEnable() {
    ObjectAppearScaleEffect::Cancel(delay_);
    ObjectAppearScaleEffect::Cancel(growth_);
    transform()->localScale(engine::Vector3::zero());
    Wait wait(_delayMax);
    const engine::Ref<ObjectAppearScaleEffectOffset> self(this);
    wait.OnTimeOutAction() += [self] {
        if (ObjectAppearScaleEffectOffset* effect = self.Get()) effect->StartGrowth();
    };
    delay_ = wait._timer;
}

void ObjectAppearScaleEffectOffset::StartGrowth() {
    // The delay has run out, so its handle is let go without a Cancel.
    delay_.Reset();
    growth_ = ObjectAppearScaleEffect::Grow(*transform(), _originalScale);
}

}  // namespace QuorvelGameKit
