#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace engine {
class Collider3D;
}

namespace QuorvelGameKit {

// Raises its events for every 3D trigger contact of its object's colliders, whatever touches them.
class TriggerAny3D : public engine::Behaviour {
public:
    engine::Event<> _OnTrggierEnter;
    engine::Event<> _OnTriggerExit;

    void OnTriggerEnter(engine::Collider3D* other) override;
    void OnTriggerExit(engine::Collider3D* other) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
