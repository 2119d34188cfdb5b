#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace engine {
class Collider3D;
}

namespace QuorvelGameKit {

// Raises its events for the 3D trigger contacts of one side: objects with the enemy contract
// (IDamageble) or the player contract (IHurtable) on the touching collider's own object.
class TriggerType3D : public engine::Behaviour {
public:
    QUORVEL_NESTED_ENUM(TargetType, Enemy = 0, Player = 1);

    TargetType _TargetType = TargetType::Enemy;
    engine::Event<> _OnTrggierEnter;
    engine::Event<> _OnTriggerExit;

    void OnTriggerEnter(engine::Collider3D* other) override;
    void OnTriggerExit(engine::Collider3D* other) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
