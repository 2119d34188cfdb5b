#pragma once

namespace QuorvelGameKit {

// The time step the curve animations share. A run's duration is read once per frame; one that
// is not a positive number (0, below 0, NaN) counts as 0: the curve is applied at t = 0 and the
// run ends in that frame, so no division by it ever happens.
struct CurveRun {
    struct Step {
        float t = 0.0f;  // normalised time in [0, 1]
        bool ended = false;
    };

    // Moves `currentTime` on by `deltaTime`, clamped to [0, duration].
    static Step Advance(float& currentTime, float deltaTime, float duration);
};

}  // namespace QuorvelGameKit
