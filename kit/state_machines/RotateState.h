#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

// Turns Object by the Euler angles Rotate every frame while current: a turn per frame, not per
// second, so a higher frame rate turns it faster.
class RotateState : public State {
public:
    engine::Ref<engine::Transform> Object;
    engine::Space Space = engine::Space::World;  // the object's own axes or the world's
    Vector3Reference Rotate;                     // degrees per frame

    State* OnStateUpdate(StateMachine* machine) override;

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
