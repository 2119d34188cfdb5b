#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace engine {
class Collider2D;
}

namespace QuorvelGameKit {

// Raises its events for every 2D trigger contact of its object's colliders, whatever touches them.
class TriggerAny2D : public engine::Behaviour {
public:
    engine::Event<> OnTrggierEnter;
    engine::Event<> OnTriggerExit;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
