#pragma once

#include "engine/reflection/Reflector.h"
#include "kit/combat/PoolList.h"

namespace QuorvelGameKit {

// One pool: every copy made for one name, in reuse order. The head is the copy handed out
// longest ago, the tail the one handed out last. `_list` reads as a vector of handles in that
// order and is reflected as one (PoolList).
struct poolType {
    PoolList _list;

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
