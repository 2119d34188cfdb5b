#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"

namespace QuorvelGameKit {

// Runs one State component at a time. States and other code switch it by writing CurrentState;
// the switch (exit, then entry) is carried out in the machine's next cycle and the new state is
// first updated in the cycle after, so a switch written in frame N is entered in N+1 and updated
// from N+2 on.
class StateMachine : public engine::Behaviour {
public:
    // The requested state; the editor sets the start state here.
    engine::Ref<State> CurrentState;
    // The state last entered: the one running. It differs from CurrentState for one cycle.
    engine::Ref<State> DeltaCurrentState;
    // The start state, recorded before the first frame.
    engine::Ref<State> _deltaStartState;
    // When set, each re-activation of the object returns the machine to its start state.
    bool ResetStateOnEnable = false;

    void Start() override;
    void Update() override;
    void OnEnable() override;

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);

private:
    void UpdateState();
};

}  // namespace QuorvelGameKit
