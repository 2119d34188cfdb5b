#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Turns Object about the world's up axis towards Target at Speed every frame, and raises OnFinish
// once its forward lies within 0.1 degrees of the horizontal direction to the target. Each
// activation arms it again.
class LookTowards : public engine::Behaviour {
public:
    static constexpr float kFacingDegrees = 0.1f;

    GameObjectReference Object;
    GameObjectReference Target;
    FloatReference Speed;  // degrees per second
    engine::Event<> OnFinish;
    bool complete = false;

    void OnEnable() override;
    void Update() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
