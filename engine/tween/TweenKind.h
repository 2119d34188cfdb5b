#pragma once

#include <cstdint>

namespace engine::tween {

// What a tween drives. A new tween replaces a running one of the same kind on the same object;
// tweens of different kinds run side by side.
enum class TweenKind : uint8_t {
    MoveTo,
    MoveBy,
    ShakePosition,
    ScaleTo,
    PunchScale,
};

const char* TweenKindName(TweenKind kind);

}  // namespace engine::tween
