#pragma once

namespace QuorvelGameKit {

// The fire-rate step of guns and timed spawners, run every frame while firing is allowed.
// `tang` accumulates seconds in the current period: a frame that finds it at or above the period
// resets it and does not fire; otherwise the caller fires when it is exactly 0, and it grows by
// the frame time. So the first shot comes on the first allowed frame and later ones one period
// plus one frame apart; a period of 0 or less never fires, and pausing keeps the accumulated time.
// Returns whether the caller fires this frame.
inline bool FireRateStep(float& tang, float period, float frameTime) {
    if (tang >= period) {
        tang = 0.0f;
        return false;
    }
    const bool fire = tang == 0.0f;
    tang += frameTime;
    return fire;
}

}  // namespace QuorvelGameKit
