#include "engine/navigation/NavMeshPath.h"

const engine::EnumInfo& engine::EnumTraits<engine::navigation::NavMeshPathStatus>::Info() {
    static const EnumInfo info{"NavMeshPathStatus", {{"PathComplete", 0}, {"PathPartial", 1}, {"PathInvalid", 2}}};
    return info;
}
