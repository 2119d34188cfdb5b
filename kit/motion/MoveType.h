#pragma once

#include "engine/reflection/EnumInfo.h"

namespace QuorvelGameKit {

// How a tween action's `Value` is meant: a duration in seconds, or a speed in units per second.
// The names are the tween keys the value is passed under.
QUORVEL_ENUM(MoveType, time = 0, speed = 1);

}  // namespace QuorvelGameKit
