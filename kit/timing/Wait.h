#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kit/timing/WaitTimer.h"

namespace QuorvelGameKit {

// The caller's handle to a timer object that runs for a given time and then destroys itself.
// The handle outlives that object: its times and progress then read as the timer left them
// (in every copy of the handle), its callbacks read as empty, and whatever is added to them is
// dropped, so late unsubscribing is harmless.
class Wait {
public:
    // Creates the scene object "WaitTimer" at the world origin of the active scene; the timer
    // first runs in the next frame, so callbacks added now are in place by then.
    explicit Wait(float time);

    // Copy only: a moved-from handle must keep answering like any other.
    Wait(const Wait&) = default;
    Wait& operator=(const Wait&) = default;

    engine::Ref<WaitTimer> _timer;
    engine::Ref<engine::GameObject> _object;

    // A host for things that must go with the timer; not to be used once it is gone.
    engine::Ref<engine::GameObject> Object() const { return _object; }

    engine::Action<>& OnWaitAction();
    void OnWaitAction(engine::Action<> value);
    engine::Action<>& OnTimeOutAction();
    void OnTimeOutAction(engine::Action<> value);

    float CurrentTime() const;
    float MaxTime() const;
    // Progress in [0, 1]; 0 for a duration of 0.
    float Tang() const;

private:
    engine::Action<>& Detached();

    // Stands in for the timer's callbacks once the timer is gone; emptied at every access.
    // Held by value, so callbacks that capture their own handle cannot keep themselves alive.
    engine::Action<> detached_;
    std::shared_ptr<WaitTimer::Remains> remains_;
};

}  // namespace QuorvelGameKit
