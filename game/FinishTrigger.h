#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// The finish line of a level: any collider that enters its trigger stops the scooter and asks
// for the level-finish window, at every contact.
class FinishTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider3D* other) override;

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
