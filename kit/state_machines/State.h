#pragma once

// A state of the component state machine, and the chain of parallel states behind it.
//
// What it assumes. A machine calls its current state's entry, update and exit; each state's
// base operation then passes the same call on to its ParallelState, which may have one of its own,
// so every call walks a chain. Overrides do their own work first and call the base at the end.
// Content may close a chain into a loop (a state that is its own parallel state, or A -> B -> A).
//
// How it works. Every call into a state, from the machine, from a partner's base operation or
// from the state's own physics-step moment, goes through one of the Call... functions, which mark
// the state as running that operation until it returns. A chain runs depth first and each call
// ends only after the rest of the chain has run, so a state already visited in a chain is still
// marked when the chain comes back to it, and the call is skipped: a loop is walked once round,
// without any list of visited states. The four operations are marked apart, so an exit that a
// state's entry brings about elsewhere is not mistaken for a loop.
//
// What it keeps. Four bits per state, set only while the state's operation runs.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

class StateMachine;

// Base of every state of the component machine: entered, updated and left by the machine that
// runs it, and stepped by the physics while that machine holds it. On its own it only passes
// every call on to its parallel state.
class State : public engine::Behaviour {
public:
    engine::Ref<State> ParallelState;
    // The machine that entered this state, from entry to exit; physics steps run only meanwhile.
    engine::Ref<StateMachine> _FixedMachine;

    // Entry: the parallel state's entry, then _FixedMachine = machine.
    virtual void OnStart(StateMachine* machine);
    // Per-frame work while current: the parallel state's update. Returns the state itself; the
    // machine ignores it, since a state switches the machine only by writing its CurrentState.
    virtual State* OnStateUpdate(StateMachine* machine);
    // Leaving: _FixedMachine cleared, then the parallel state's exit.
    virtual void OnExit(StateMachine* machine);
    // Per-physics-step work: the parallel state's.
    virtual void OnStateFixedUpdate(StateMachine* machine);

    // The operations as a chain calls them: skipped while this state already runs the same
    // operation, so that a loop of parallel states is walked once.
    void CallOnStart(StateMachine* machine);
    void CallOnStateUpdate(StateMachine* machine);
    void CallOnExit(StateMachine* machine);
    void CallOnStateFixedUpdate(StateMachine* machine);

    void FixedUpdate() override;
    void CollectErrors(std::vector<std::string>& errors) const override;
    void Reflect(engine::Reflector& r);

private:
    enum Running : uint8_t { kStarting = 1, kUpdating = 2, kExiting = 4, kStepping = 8 };

    template <typename Operation>
    void RunOnce(Running operation, Operation&& run);

    uint8_t running_ = 0;
};

}  // namespace QuorvelGameKit
