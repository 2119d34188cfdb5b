#include "engine/tween/LoopType.h"

const engine::EnumInfo& engine::EnumTraits<engine::tween::LoopType>::Info() {
    static const EnumInfo info{"LoopType", {{"none", 0}, {"loop", 1}, {"pingPong", 2}}};
    return info;
}
