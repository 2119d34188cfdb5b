#include "engine/core/Time.h"

#include <cstdlib>

#include "engine/core/World.h"

namespace engine {

void Time::NoWorld() {
    World::Current();
    // Current() has stopped already: there is no world.
    std::abort();
}

void Time::fixedDeltaTime(float value) { State().fixedDeltaTime = value; }
void Time::timeScale(float value) { State().timeScale = value < 0.0f ? 0.0f : value; }
void Time::maximumDeltaTime(float value) { State().maximumDeltaTime = value; }

}  // namespace engine
