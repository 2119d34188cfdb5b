#pragma once

#include "engine/reflection/EnumInfo.h"

namespace QuorvelGameKit {

// Where a move-to goes: to one position, along the action's own points, or along a shared Path.
QUORVEL_ENUM(pathTypes, position = 0, localPath = 1, globlePath = 2);

}  // namespace QuorvelGameKit
