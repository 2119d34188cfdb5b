#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 0.3333f;  // Time::kDefaultMaximumDeltaTime
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    int32_t frameCount = 0;
    bool inFixedStep = false;
};

// Frame timing of the current world. Inside fixed steps (FixedUpdate and the trigger moments)
// deltaTime() is the fixed step and time() the fixed-step clock. The readers are inline: a
// component that reads deltaTime() every frame pays a load, not two calls.
//
// The work one frame may do is bounded whatever the settings: a frame time is capped at
// maximumDeltaTime() before it is scaled, and the scaled frame at kMaxFixedStepsPerFrame fixed
// steps. The setters refuse (keep the previous value and log an error) what is not a number,
// infinite, or outside the ranges below.
class Time {
public:
    // The fixed step, in seconds: a shorter one would make one frame run thousands of steps.
    static constexpr float kLeastFixedDeltaTime = 0.0001f;
    static constexpr float kMostFixedDeltaTime = 1.0f;
    // The longest frame the clocks advance by, in seconds; a frame that took longer (a stall, a
    // breakpoint) counts as this long, so the game slows down instead of running ever more steps.
    static constexpr float kDefaultMaximumDeltaTime = 0.3333f;
    static constexpr float kMostMaximumDeltaTime = 10.0f;
    // The most fixed steps one frame runs: 0.3333 s of 0.0001 s steps (the shortest the settings
    // allow) is 3333, so only a time scale above 1 or a cap raised by code ever reaches it.
    static constexpr int32_t kMaxFixedStepsPerFrame = 4000;

    static float deltaTime() { return State().deltaTime; }
    static float unscaledDeltaTime() { return State().unscaledDeltaTime; }
    static float fixedDeltaTime() { return State().fixedDeltaTime; }
    // Seconds from kLeastFixedDeltaTime to kMostFixedDeltaTime.
    static void fixedDeltaTime(float value);
    static float timeScale() { return State().timeScale; }
    // A finite number; below 0 counts as 0.
    static void timeScale(float value);
    static float time() {
        const TimeState& state = State();
        return static_cast<float>(state.inFixedStep ? state.fixedTime : state.time);
    }
    static float unscaledTime() { return static_cast<float>(State().unscaledTime); }
    static float fixedTime() { return static_cast<float>(State().fixedTime); }
    static float maximumDeltaTime() { return State().maximumDeltaTime; }
    // Seconds from kLeastFixedDeltaTime to kMostMaximumDeltaTime.
    static void maximumDeltaTime(float value);
    static int32_t frameCount() { return State().frameCount; }
    static bool inFixedTimeStep() { return State().inFixedStep; }

private:
    friend class World;
    static TimeState& State() {
        if (current_ == nullptr) NoWorld();
        return *current_;
    }
    // Stops loudly, as World::Current() does without a world. Never returning lets the
    // compiler keep the current world's timing in a register across a loop of readers.
    [[noreturn]] static void NoWorld();
    // The current world's timing; the world keeps it in place.
    static inline TimeState* current_ = nullptr;
};

}  // namespace engine
