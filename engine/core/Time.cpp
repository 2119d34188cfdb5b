/*
 * Checks and stores the settable timing values of the current world. Each setter reaches State()
 * whether it accepts or refuses, so calling one without a world ends in NoWorld.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Time::NoWorld() {
    World::Current();
    // Current() has stopped already: there is no world.
    std::abort();
}

// TimeState is declared before Time and repeats the number as a literal, so the two must change
// together.
static_assert(TimeState{}.maximumDeltaTime == Time::kDefaultMaximumDeltaTime, "a world starts at the default cap");

namespace {

// Written so that NaN is outside every range.
bool InRange(float value, float least, float most) { return value >= least && value <= most; }

}  // namespace

void Time::fixedDeltaTime(float value) {
    if (!InRange(value, kLeastFixedDeltaTime, kMostFixedDeltaTime)) {
        Log::Error("Time.fixedDeltaTime: expected seconds from {} to {}, not {}; kept {}", kLeastFixedDeltaTime,
                   kMostFixedDeltaTime, value, State().fixedDeltaTime);
        return;
    }
    State().fixedDeltaTime = value;
}

void Time::timeScale(float value) {
    // Tested before the clamp, because NaN < 0 is false and NaN would be stored. A scale of -2 is
    // stored as 0.
    if (!std::isfinite(value)) {
        Log::Error("Time.timeScale: expected a finite number, not {}; kept {}", value, State().timeScale);
        return;
    }
    State().timeScale = value < 0.0f ? 0.0f : value;
}

void Time::maximumDeltaTime(float value) {
    // The lower bound is the shortest fixed step allowed, not the step now set, so the cap may be
    // below fixedDeltaTime.
    if (!InRange(value, kLeastFixedDeltaTime, kMostMaximumDeltaTime)) {
        Log::Error("Time.maximumDeltaTime: expected seconds from {} to {}, not {}; kept {}", kLeastFixedDeltaTime,
                   kMostMaximumDeltaTime, value, State().maximumDeltaTime);
        return;
    }
    State().maximumDeltaTime = value;
}

}  // namespace engine
