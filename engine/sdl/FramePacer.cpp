/*
 * Paces a loop against a schedule: due_ moves on by whole periods rather than from the actual wake
 * time, so oversleeping does not add up.
 */
#include "engine/sdl/FramePacer.h"

#include <thread>

namespace engine {

void FramePacer::Wait(int32_t framesPerSecond) {
    Clock::time_point now = Clock::now();
    if (framesPerSecond > 0) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
        // At 50 frames per second, being 15 ms late keeps the schedule and shortens the next wait;
        // 25 ms late restarts it from now.
        if (!started_ || now > due_ + period)
            due_ = now;
        else {
            std::this_thread::sleep_until(due_);
            now = Clock::now();
        }
        due_ += period;
    }
    if (started_) lastFrameTime_ = std::chrono::duration<float>(now - previousStart_).count();
    previousStart_ = now;
    started_ = true;
}

}  // namespace engine
