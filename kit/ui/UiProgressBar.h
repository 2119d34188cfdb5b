#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/Image.h"
#include "kit/variables/BoolReference.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Shows `_CurrentValue` out of `_MaxValue` as the fill of a UI image, and with `_AutoRefill`
// raises (or, with a negative speed, lowers) the current value by `_RefilSpeed` per second,
// held within [0, `_MaxValue`]. The fill shown each frame is the value before that frame's
// refill.
//
// A maximum of 0 shows an empty bar. The refill writes only finite values: a sum that comes out
// NaN or infinite (a NaN or infinite speed, current value or maximum) leaves the current value
// as it was, since movers and bodies read the same shared value.
class UiProgressBar : public engine::Behaviour {
public:
    FloatReference _CurrentValue;
    FloatReference _MaxValue;
    BoolReference _AutoRefill;
    FloatReference _RefilSpeed;  // units per second
    engine::Ref<engine::Image> _UiBar;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Update() override;

    // The fill for `current` out of `max`: 0 for a maximum of 0 (the image clamps the rest).
    static float Ratio(float current, float max);

private:
    void Refill();
};

}  // namespace QuorvelGameKit
