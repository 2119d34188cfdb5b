#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/LoopType.h"
#include "kit/motion/MoveType.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Starts a move-by tween of `Target` by `Amount`, in world axes or the target's own, when
// _MoveByObject is called. It asks for no completion call.
class ITweenMoveBy : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Target;
    engine::Vector3 Amount;
    bool Orienttopath = false;
    FloatReference Looktime;  // seconds
    QuorvelGameKit::MoveType MoveType = QuorvelGameKit::MoveType::time;
    FloatReference Value;  // seconds or units per second, as MoveType says
    FloatReference Delay;  // seconds
    engine::Space Space = engine::Space::World;
    engine::tween::EaseType EaseType = engine::tween::EaseType::easeInQuad;
    engine::tween::LoopType LoopType = engine::tween::LoopType::none;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    // Without a live Target and readable Looktime, Value and Delay, nothing starts.
    void _MoveByObject();
    void _StopMoveBy();
};

}  // namespace QuorvelGameKit
