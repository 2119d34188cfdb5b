#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Stays current for MaxTime plus a random share of RandomTimeAdd, counted in frame time, then
// switches to NextState; without a NextState it stays current for good.
class WaitState : public State {
public:
    FloatReference MaxTime;        // seconds
    FloatReference RandomTimeAdd;  // seconds, the most added at random
    engine::Ref<State> NextState;
    float tang = 0.0f;     // seconds since the entry
    float maxTang = 0.0f;  // seconds this entry lasts

    void OnStart(StateMachine* machine) override;
    State* OnStateUpdate(StateMachine* machine) override;

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);

private:
    // False for an entry whose durations could not be read: it counts no time.
    bool timed_ = false;
};

}  // namespace QuorvelGameKit
