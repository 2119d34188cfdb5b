#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

class LegacyStateMachine;

// A state of the event-driven machine: it does nothing per frame, only raises its events when the
// machine enters and leaves it. Editor-wired events move on with _CallNextState.
class LegacyState : public engine::Behaviour {
public:
    engine::Ref<LegacyState> NextState;
    // The machine that entered this state, from its first entry on.
    engine::Ref<LegacyStateMachine> _stateMachine;
    engine::Event<> OnStateEnter;
    engine::Event<> OnStateExit;

    void StateEnter(LegacyStateMachine* _machine);
    void StateExit();
    // Has the machine that entered this state go to NextState; before the first entry, or with
    // no NextState, it does nothing.
    void _CallNextState();

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
