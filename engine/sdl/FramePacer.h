#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Holds the frame loop to a frame rate by sleeping until each frame's start time is due.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until 1 / framesPerSecond after the previous frame's start; a rate of zero or less
    // does not wait. A loop that fell more than a frame behind starts counting afresh instead of
    // rushing to catch up.
    void Wait(int32_t framesPerSecond);
    // Seconds between the last two frame starts, for loops that run on real time.
    float lastFrameTime() const { return lastFrameTime_; }

private:
    Clock::time_point due_{};
    Clock::time_point previousStart_{};
    bool started_ = false;
    float lastFrameTime_ = 0.0f;
};

}  // namespace engine
