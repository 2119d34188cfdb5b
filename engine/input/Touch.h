#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/reflection/EnumInfo.h"

namespace engine {

QUORVEL_ENUM(TouchPhase, Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4);

// One finger on the screen as the current frame sees it. A touch reads Began in the frame it
// arrived, then Moved or Stationary, and Ended or Canceled in its last frame.
struct Touch {
    int32_t fingerId = -1;
    Vector2 position;       // screen pixels from the bottom-left
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
    // Unscaled seconds since the frame in which this touch last changed (began, moved or ended).
    float deltaTime = 0.0f;
    int32_t tapCount = 1;
};

}  // namespace engine
