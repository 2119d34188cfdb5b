#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/events/GameEvent.h"

namespace QuorvelGameKit {

// Signs on to its GameEvent whenever its object becomes active and off whenever it becomes
// inactive, and raises Response when the event is raised: only active listeners respond.
class GameEventListener : public engine::Behaviour {
public:
    engine::Ref<GameEvent> Event;
    engine::Event<> Response;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void OnEnable() override;
    void OnDisable() override;

    void OnEventRaised();
};

}  // namespace QuorvelGameKit
