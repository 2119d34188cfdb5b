#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/LegacyState.h"

namespace QuorvelGameKit {

// The event-driven machine: no per-frame work, a state changes only when an editor-wired event
// calls _CallState (or a state's _CallNextState). It enters its start state before its first
// frame.
class LegacyStateMachine : public engine::Behaviour {
public:
    // The start state in the editor; afterwards the active state.
    engine::Ref<LegacyState> CurrentState;

    void Start() override;

    // Leaves the current state (unless it is `_state`) and enters `_state`; entering the current
    // state again raises its entry event again, without an exit. Without a target it does
    // nothing and the current state stays.
    void _CallState(LegacyState* _state);

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
