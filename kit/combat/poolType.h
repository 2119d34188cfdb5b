#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// One pool: every copy made for one name, in reuse order. The head is the copy handed out
// longest ago, the tail the one handed out last.
struct poolType {
    std::vector<engine::Ref<engine::GameObject>> _list;

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
