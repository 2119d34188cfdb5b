#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Drives a 2D rigid body straight at TargetObject at Speed: every physics step its velocity points
// from the body to the target. Deactivating its object stops the body.
class FollowObject2DVelocity : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> Rb;
    GameObjectReference TargetObject;
    FloatReference Speed;  // units per second

    void FixedUpdate() override;
    void OnDisable() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
