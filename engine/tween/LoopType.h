#pragma once

#include "engine/reflection/EnumInfo.h"

namespace engine::tween {

// What a tween does when it reaches its end: stop (and call its completion), start again from
// the beginning, or run back to the beginning and forth again.
QUORVEL_ENUM(LoopType, none = 0, loop = 1, pingPong = 2);

}  // namespace engine::tween
