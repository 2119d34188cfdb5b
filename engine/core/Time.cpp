#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
TimeState& State() { return World::Current().time(); }
}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::fixedDeltaTime(float value) { State().fixedDeltaTime = value; }
float Time::timeScale() { return State().timeScale; }
void Time::timeScale(float value) { State().timeScale = value < 0.0f ? 0.0f : value; }
float Time::time() {
    const TimeState& state = State();
    return static_cast<float>(state.inFixedStep ? state.fixedTime : state.time);
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::maximumDeltaTime(float value) { State().maximumDeltaTime = value; }
int32_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

}  // namespace engine
