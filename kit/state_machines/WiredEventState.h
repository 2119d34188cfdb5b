#pragma once

#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"

namespace QuorvelGameKit {

// Raises an editor-wired event when it is entered and another when it is left.
class WiredEventState : public State {
public:
    engine::Event<> OnStartEvent;
    engine::Event<> OnExitEvent;

    void OnStart(StateMachine* machine) override;
    void OnExit(StateMachine* machine) override;

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
