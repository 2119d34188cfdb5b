#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Every frame moves Object a fraction of the way to TargetObject: Smooth x frame time of the gap,
// at most all of it (then it stands exactly on the target). Without a live target it rests.
class FollowObject : public engine::Behaviour {
public:
    GameObjectReference Object;
    GameObjectReference TargetObject;
    FloatReference Smooth;  // fraction of the gap closed per second

    void Update() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
