#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Moves Object straight towards Target at Speed every frame, landing exactly on it rather than
// overshooting, and raises OnFinish once the two stand within 0.1 of each other. Each activation
// arms it again.
class MoveTowards : public engine::Behaviour {
public:
    static constexpr float kArrivalDistance = 0.1f;

    GameObjectReference Object;
    GameObjectReference Target;
    FloatReference Speed;  // units per second
    engine::Event<> OnFinish;
    bool complete = false;

    void OnEnable() override;
    void Update() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
