/*
 * Grows a scale from a timer's callback, without an Update of its own. Awake records the full
 * scale; OnEnable cancels a running growth, zeroes the scale and starts anew. Grow and Cancel keep
 * no state, so ObjectAppearScaleEffectOffset can share them.
 */
#include "kit/motion/ObjectAppearScaleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "kit/timing/Wait.h"

namespace QuorvelGameKit {

void ObjectAppearScaleEffect::Reflect(engine::Reflector& r) { r.Field("_originalScale", _originalScale); }

// Must be read before OnEnable zeroes the scale.
void ObjectAppearScaleEffect::Awake() { _originalScale = transform()->localScale(); }

void ObjectAppearScaleEffect::OnEnable() {
    Cancel(growth_);
    transform()->localScale(engine::Vector3::zero());
    growth_ = Grow(*transform(), _originalScale);
}

engine::Ref<WaitTimer> ObjectAppearScaleEffect::Grow(engine::Transform& transform,
                                                     const engine::Vector3& originalScale) {
    Wait wait(kGrowTime);
    const engine::Ref<engine::Transform> growing(&transform);
    const engine::Ref<WaitTimer> timer = wait._timer;
    wait.OnWaitAction() += [growing, timer, originalScale] {
        engine::Transform* scaled = growing.Get();
        const WaitTimer* ticking = timer.Get();
        if (!scaled || !ticking) return;
        const float T = engine::Mathf::Clamp01(ticking->_currentTime / ticking->_maxTime);
        const engine::Vector3 current = scaled->localScale();
        // The share applies to what is left, so growth runs ahead of T: from 0 towards 1, T = 0.2
        // gives 0.2, then T = 0.4 gives 0.2 + 0.8 x 0.4 = 0.52.
        scaled->localScale(current + (originalScale - current) * T);
    };
    return timer;
}

void ObjectAppearScaleEffect::Cancel(engine::Ref<WaitTimer>& timer) {
    if (WaitTimer* running = timer.Get()) {
        // Cleared first, so a last tick of the timer finds nothing to call.
        running->OnWaitAction.Clear();
        running->OnTimeOutAction.Clear();
        engine::Object::Destroy(running->gameObject());
    }
    timer.Reset();
}

}  // namespace QuorvelGameKit
