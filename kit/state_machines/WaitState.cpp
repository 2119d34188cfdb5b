/*
 * Draws a duration on entry, adds up frame time on each update, and requests NextState once the
 * duration is reached.
 */
#include "kit/state_machines/WaitState.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "kit/state_machines/StateMachine.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void WaitState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("MaxTime", MaxTime);
    r.Field("RandomTimeAdd", RandomTimeAdd);
    r.Field("NextState", NextState);
    r.Field("tang", tang);
    r.Field("maxTang", maxTang);
}

void WaitState::OnStart(StateMachine* machine) {
    tang = 0.0f;
    // Checked once per entry: references that become readable later do not start the count until
    // the state is entered again.
    timed_ = ReferenceChecks::CanRead(MaxTime) && ReferenceChecks::CanRead(RandomTimeAdd);
    if (timed_) {
        const float least = MaxTime.Value();
        // With MaxTime 2 and RandomTimeAdd 1, the entry lasts between 2 and 3 seconds.
        maxTang = least + engine::Random::Range(0.0f, RandomTimeAdd.Value());
    }
    State::OnStart(machine);
}

State* WaitState::OnStateUpdate(StateMachine* machine) {
    if (timed_) {
        tang = engine::Mathf::Clamp(tang + engine::Time::deltaTime(), 0.0f, maxTang);
        // Only a request: the machine exits this state in its next cycle. The clamp stops tang
        // exactly at maxTang, hence >=.
        if (tang >= maxTang && NextState) machine->CurrentState = NextState;
    }
    return State::OnStateUpdate(machine);
}

void WaitState::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(MaxTime, "MaxTime", warnings);
    ReferenceChecks::Warn(RandomTimeAdd, "RandomTimeAdd", warnings);
    if (!NextState) warnings.push_back("NextState is not set: the state stays current for good");
}

}  // namespace QuorvelGameKit
