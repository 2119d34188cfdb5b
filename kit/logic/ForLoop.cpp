/*
 * Turns a count into that many raises of one event and then a closing one. LoopsFor makes the
 * count whole, and _StartEvent caps it and loops.
 */
#include "kit/logic/ForLoop.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace QuorvelGameKit {

void ForLoop::Reflect(engine::Reflector& r) {
    r.Field("OnLoopEvent", OnLoopEvent);
    r.Field("OnLoopEndEvent", OnLoopEndEvent);
    r.Method("_StartEvent", &ForLoop::_StartEvent);
}

int64_t ForLoop::LoopsFor(float count) {
    if (!std::isfinite(count) || !(count > 0.0f)) return 0;
    // The largest int32_t becomes 2147483648 as a float, so the test with >= keeps any larger
    // count away from the conversion below.
    constexpr float kLargest = static_cast<float>(std::numeric_limits<int32_t>::max());
    if (count >= kLargest) return std::numeric_limits<int32_t>::max();
    return static_cast<int64_t>(std::ceil(count));
}

void ForLoop::_StartEvent(float _MaxLoop) {
    int64_t loops = LoopsFor(_MaxLoop);
    if (loops > kMaxLoops) {
        if (!capReported_)
            engine::Log::Warning("ForLoop on '{}': {} loops asked for in one call, {} run", name(), _MaxLoop,
                                 kMaxLoops);
        // Set before the loop, so a listener that calls _StartEvent again logs no second warning.
        capReported_ = true;
        loops = kMaxLoops;
    }
    for (int64_t i = 0; i < loops; ++i) OnLoopEvent.Invoke();
    OnLoopEndEvent.Invoke();
}

}  // namespace QuorvelGameKit
