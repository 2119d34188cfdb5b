#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace QuorvelGameKit {

// TriggerType2D that hands its listeners the touching object: the enter and exit events carry it.
class TriggerTypeReturn2D : public engine::Behaviour {
public:
    QUORVEL_NESTED_ENUM(TargetType, Enemy = 0, Player = 1);

    TargetType _TargetType = TargetType::Enemy;
    engine::Event<engine::GameObject*> OnTrggierEnter;
    engine::Event<engine::GameObject*> OnTriggerExit;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
