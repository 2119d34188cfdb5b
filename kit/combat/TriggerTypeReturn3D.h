#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/GameObjectReference.h"

namespace engine {
class Collider3D;
class GameObject;
}  // namespace engine

namespace QuorvelGameKit {

// TriggerType3D that hands its listeners the touching object and keeps the one that entered last
// in `_Resault` (a shared value can show it elsewhere). `_Resault` is cleared only when that same
// object leaves: an earlier one leaving keeps it. A reference that cannot be written (a shared
// variable that is not set) is left alone; the events still come.
class TriggerTypeReturn3D : public engine::Behaviour {
public:
    QUORVEL_NESTED_ENUM(TargetType, Enemy = 0, Player = 1);

    TargetType _TargetType = TargetType::Enemy;
    engine::Event<engine::GameObject*> _OnTrggierEnter;
    engine::Event<engine::GameObject*> _OnTriggerExit;
    GameObjectReference _Resault;

    // The listeners first, then `_Resault`: a listener still sees the previous object there.
    void OnTriggerEnter(engine::Collider3D* other) override;
    void OnTriggerExit(engine::Collider3D* other) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
