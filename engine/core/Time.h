#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 0.3333f;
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
class Time {
public:
    static float deltaTime() { return State().deltaTime; }
    static float unscaledDeltaTime() { return State().unscaledDeltaTime; }
    static float fixedDeltaTime() { return State().fixedDeltaTime; }
    static void fixedDeltaTime(float value);
    static float timeScale() { return State().timeScale; }
    static void timeScale(float value);
    static float time() {
        const TimeState& state = State();
        return static_cast<float>(state.inFixedStep ? state.fixedTime : state.time);
    }
    static float unscaledTime() { return static_cast<float>(State().unscaledTime); }
    static float fixedTime() { return static_cast<float>(State().fixedTime); }
    static float maximumDeltaTime() { return State().maximumDeltaTime; }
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
