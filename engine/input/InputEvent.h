#pragma once

#include <cstdint>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// One thing a device did. Backends, scripts and tests queue these on the input system; a frame
// applies every event queued before it began, so all of that frame's code sees the same input.
struct InputEvent {
    enum class Kind { KeyDown, KeyUp, MouseMove, TouchBegan, TouchMoved, TouchEnded, TouchCanceled };

    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;  // KeyDown and KeyUp; mouse buttons are Mouse0...Mouse6
    int32_t fingerId = 0;         // touch events
    Vector2 position;             // MouseMove and touch events, screen pixels from the bottom-left

    static InputEvent Key(Kind kind, KeyCode key) {
        InputEvent event;
        event.kind = kind;
        event.key = key;
        return event;
    }
    static InputEvent Pointer(Kind kind, int32_t fingerId, Vector2 position) {
        InputEvent event;
        event.kind = kind;
        event.fingerId = fingerId;
        event.position = position;
        return event;
    }
};

}  // namespace engine
