#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/GameObjectReference.h"

namespace engine {
class Collider3D;
}

namespace QuorvelGameKit {

// Raises its events for the 3D trigger contacts of one object: the target reference's value at
// the moment of the contact. A reference that cannot be read, or names no live object, lets
// nothing pass.
class Trigger3D : public engine::Behaviour {
public:
    GameObjectReference _TargetObject;
    engine::Event<> _OnTrggierEnter;
    engine::Event<> _OnTriggerExit;

    void OnTriggerEnter(engine::Collider3D* other) override;
    void OnTriggerExit(engine::Collider3D* other) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    bool Passes(const engine::Collider3D& other) const;
};

}  // namespace QuorvelGameKit
