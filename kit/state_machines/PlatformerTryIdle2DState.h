#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// A test meant to run as a parallel state: switches to _IdleState whenever _Input is exactly 0.
class PlatformerTryIdle2DState : public State {
public:
    FloatReference _Input;
    engine::Ref<State> _IdleState;

    State* OnStateUpdate(StateMachine* machine) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
