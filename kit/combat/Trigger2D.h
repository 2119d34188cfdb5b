#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/GameObjectReference.h"

namespace engine {
class Collider2D;
}

namespace QuorvelGameKit {

// Raises its events for the 2D trigger contacts of one object: the target reference's value at
// the moment of the contact. A reference that cannot be read, or names no live object, lets
// nothing pass.
class Trigger2D : public engine::Behaviour {
public:
    GameObjectReference TargetObject;
    engine::Event<> OnTrggierEnter;
    engine::Event<> OnTriggerExit;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    bool Passes(const engine::Collider2D& other) const;
};

}  // namespace QuorvelGameKit
