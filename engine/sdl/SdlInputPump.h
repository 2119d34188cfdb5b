#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

class InputSystem;

// Carries SDL's device events into the input system: keys by their layout's meaning, mouse
// buttons and position, and fingers, with positions in pixels from the bottom-left of the
// drawing area. Closing the window (or SDL_QUIT) asks the application to quit.
class SdlInputPump {
public:
    // Drains SDL's event queue; `width` x `height` is the drawing area in pixels.
    void Pump(InputSystem& input, int32_t width, int32_t height);
    // One event; exposed so tests can hand over events they made.
    void Handle(const SDL_Event& event, InputSystem& input, int32_t width, int32_t height);

    // The engine's key for an SDL key code; None for keys the engine does not know.
    static KeyCode KeyFor(int32_t sdlKey);

private:
    // Fingers get the lowest free id, as on phones; this maps each id to SDL's finger.
    int32_t FingerIdFor(int64_t sdlFinger, bool allocate);
    void ReleaseFinger(int32_t fingerId);

    std::vector<int64_t> fingers_;
    std::vector<bool> fingerUsed_;
};

}  // namespace engine
