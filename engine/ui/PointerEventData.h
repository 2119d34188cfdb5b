#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

// What the event system knows about one pointer (the left mouse button, or one finger) when it
// sends an event. Positions are screen pixels from the bottom-left corner.
struct PointerEventData {
    static constexpr int32_t kMousePointerId = -1;
    // Selection events that code caused, rather than a pointer, carry this id.
    static constexpr int32_t kNoPointerId = std::numeric_limits<int32_t>::min();

    // -1 for the left mouse button, the finger id for a touch.
    int32_t pointerId = kNoPointerId;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    // Where the current (or last) press began.
    Vector2 pressStart;
    // The topmost raycast target under the pointer.
    Ref<GameObject> hovered;
    // The object that took the press: PointerUp and PointerClick go to it.
    Ref<GameObject> pressReceiver;
    // The object hit when the press began, before looking for a receiver.
    Ref<GameObject> pressHit;
    // The object that gets the drag events of this press.
    Ref<GameObject> dragReceiver;
    // Held down (mouse button or finger on the screen).
    bool pressed = false;
    // The press still counts as a click if released over pressReceiver (no drag began).
    bool clickPending = false;
    bool dragging = false;
};

}  // namespace engine
