#pragma once

#include <cstdint>

namespace engine {

// Frame timing of the current world. Inside fixed steps (FixedUpdate and the trigger moments)
// deltaTime() is the fixed step and time() the fixed-step clock.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void fixedDeltaTime(float value);
    static float timeScale();
    static void timeScale(float value);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float maximumDeltaTime();
    static void maximumDeltaTime(float value);
    static int32_t frameCount();
    static bool inFixedTimeStep();
};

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

}  // namespace engine
