#include "kit/state_machines/State.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "kit/state_machines/StateMachine.h"

namespace QuorvelGameKit {

void State::Reflect(engine::Reflector& r) {
    r.Field("ParallelState", ParallelState);
    r.Field("_FixedMachine", _FixedMachine);
}

template <typename Operation>
void State::RunOnce(Running operation, Operation&& run) {
    if (running_ & operation) return;
    running_ |= operation;
    run();
    // A state destroyed meanwhile keeps its memory until the moment that called it returns.
    running_ &= static_cast<uint8_t>(~operation);
}

void State::CallOnStart(StateMachine* machine) {
    RunOnce(kStarting, [&] { OnStart(machine); });
}

void State::CallOnStateUpdate(StateMachine* machine) {
    RunOnce(kUpdating, [&] { OnStateUpdate(machine); });
}

void State::CallOnExit(StateMachine* machine) {
    RunOnce(kExiting, [&] { OnExit(machine); });
}

void State::CallOnStateFixedUpdate(StateMachine* machine) {
    RunOnce(kStepping, [&] { OnStateFixedUpdate(machine); });
}

void State::OnStart(StateMachine* machine) {
    if (State* parallel = ParallelState.Get()) parallel->CallOnStart(machine);
    _FixedMachine = machine;
}

State* State::OnStateUpdate(StateMachine* machine) {
    if (State* parallel = ParallelState.Get()) parallel->CallOnStateUpdate(machine);
    return this;
}

void State::OnExit(StateMachine* machine) {
    _FixedMachine.Reset();
    if (State* parallel = ParallelState.Get()) parallel->CallOnExit(machine);
}

void State::OnStateFixedUpdate(StateMachine* machine) {
    if (State* parallel = ParallelState.Get()) parallel->CallOnStateFixedUpdate(machine);
}

// A state that serves as a parallel state has its own _FixedMachine too, so it is stepped here
// and once more through its partner's base operation.
void State::FixedUpdate() {
    if (StateMachine* machine = _FixedMachine.Get()) CallOnStateFixedUpdate(machine);
}

namespace {

std::string ObjectName(const State& state) {
    const engine::GameObject* object = state.gameObject();
    return object ? object->name() : std::string("?");
}

}  // namespace

// A loop of parallel states runs once round at run time (see above), which is never what the
// designer meant: the file is refused, and the loop is named from the state where it closes.
void State::CollectErrors(std::vector<std::string>& errors) const {
    std::vector<const State*> chain{this};
    for (const State* next = ParallelState.Get(); next; next = next->ParallelState.Get()) {
        const auto seen = std::find(chain.begin(), chain.end(), next);
        if (seen == chain.end()) {
            chain.push_back(next);
            continue;
        }
        std::string names;
        for (auto it = seen; it != chain.end(); ++it) names += ObjectName(**it) + " -> ";
        errors.push_back(fmt::format("parallel states form a cycle: {}{}", names, ObjectName(*next)));
        return;
    }
}

}  // namespace QuorvelGameKit
