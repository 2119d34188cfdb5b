#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// _StartEvent(n) raises OnLoopEvent for i = 0, 1, 2, ... while i < n (the ceiling of a positive
// n: 3 times for 3 and for 2.5, once for 0.5), then OnLoopEndEvent once, all within the call.
//
// The count is a float from an editor-wired call, and every raise happens in one frame: a count
// that is not a finite number (NaN, infinity) runs no loops, and one above kMaxLoops runs
// kMaxLoops, so a bad count can neither hold the frame up for ever nor wrap an integer. The first
// call that is cut short logs one warning for this component; OnLoopEndEvent follows as usual.
class ForLoop : public engine::Behaviour {
public:
    static constexpr int32_t kMaxLoops = 10000;

    engine::Event<> OnLoopEvent;
    engine::Event<> OnLoopEndEvent;

    void Reflect(engine::Reflector& r);

    void _StartEvent(float _MaxLoop);

    // How many loops a count asks for, before the cap: 0 for a count that is not a positive
    // finite number, else its ceiling (saturated at the largest int32_t).
    static int64_t LoopsFor(float count);

private:
    bool capReported_ = false;
};

}  // namespace QuorvelGameKit
