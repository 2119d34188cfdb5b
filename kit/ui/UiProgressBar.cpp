/*
 * Drives an image's fill from two float references and, when asked, refills the current one over
 * time. Update shows the ratio first and then calls Refill, which writes the new value back into
 * _CurrentValue, where the next frame reads it. References are tested for reading or writing
 * before use, and a failed test skips the work that depends on them.
 */
#include "kit/ui/UiProgressBar.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void UiProgressBar::Reflect(engine::Reflector& r) {
    r.Field("_CurrentValue", _CurrentValue);
    r.Field("_MaxValue", _MaxValue);
    r.Field("_AutoRefill", _AutoRefill);
    r.Field("_RefilSpeed", _RefilSpeed);
    r.Field("_UiBar", _UiBar);
}

// Values are checked only where reading them draws no random number.
void UiProgressBar::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!_UiBar) warnings.push_back("_UiBar is not set: no fill is shown");
    ReferenceChecks::Warn(_CurrentValue, "_CurrentValue", warnings);
    ReferenceChecks::Warn(_MaxValue, "_MaxValue", warnings);
    ReferenceChecks::Warn(_AutoRefill, "_AutoRefill", warnings);
    // Only a constant false counts as no refill; a variable may turn true while the game runs, so
    // the refill settings are checked for it too.
    const bool refills = ReferenceChecks::CanRead(_AutoRefill) && (!_AutoRefill.IsConstant || _AutoRefill.Constance);
    if (refills) {
        ReferenceChecks::Warn(_RefilSpeed, "_RefilSpeed", warnings);
        if (!ReferenceChecks::CanWrite(_CurrentValue))
            warnings.push_back("_CurrentValue cannot be written: the refill does nothing");
    }
    if (!_MaxValue.Advanced && ReferenceChecks::CanRead(_MaxValue)) {
        const float max = _MaxValue.Value();
        if (max == 0.0f)
            warnings.push_back("_MaxValue is 0: the bar shows empty and a refill holds the value at 0");
        else if (!std::isfinite(max))
            warnings.push_back(fmt::format("_MaxValue is {}: the bar cannot show a ratio of it", max));
    }
    if (refills && !_RefilSpeed.Advanced && ReferenceChecks::CanRead(_RefilSpeed) &&
        !std::isfinite(_RefilSpeed.Value()))
        warnings.push_back(fmt::format("_RefilSpeed is {}: the refill writes nothing", _RefilSpeed.Value()));
}

// 25 of 50 gives 0.02 × 25 = 0.5. Without the test, a maximum of 0 would yield an infinity or NaN.
float UiProgressBar::Ratio(float current, float max) { return max == 0.0f ? 0.0f : (1.0f / max) * current; }

void UiProgressBar::Update() {
    if (!ReferenceChecks::CanRead(_CurrentValue) || !ReferenceChecks::CanRead(_MaxValue)) return;
    if (engine::Image* bar = _UiBar.Get()) bar->fillAmount(Ratio(_CurrentValue.Value(), _MaxValue.Value()));
    if (ReferenceChecks::CanRead(_AutoRefill) && _AutoRefill.Value()) Refill();
}

// Clamped with the lower bound tested first: below 0 gives 0, else above the maximum gives it.
void UiProgressBar::Refill() {
    if (!ReferenceChecks::CanRead(_RefilSpeed) || !ReferenceChecks::CanWrite(_CurrentValue)) return;
    const float raised = _CurrentValue.Value() + _RefilSpeed.Value() * engine::Time::deltaTime();
    // At 9.9 with speed 10 and a frame of 0.02 s the sum is 10.1, which a maximum of 10 holds at
    // 10.
    const float held = engine::Mathf::Clamp(raised, 0.0f, _MaxValue.Value());
    // Tested after the clamp: a NaN sum is neither below 0 nor above the maximum, so it comes
    // through unchanged and is dropped here.
    if (std::isfinite(held)) _CurrentValue.Value(held);
}

}  // namespace QuorvelGameKit
