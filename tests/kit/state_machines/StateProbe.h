#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "kit/state_machines/State.h"
#include "kit/state_machines/StateMachine.h"

namespace QuorvelGameKit::testing {

// What the probes did, one line per call: "<frame> <object> <operation>".
using Journal = std::vector<std::string>;

// A state that writes each call into a journal and then does what the base does; hooks let a
// test switch the machine from inside an operation, as a real state would.
class Probe : public State {
public:
    Journal* journal = nullptr;
    std::function<void(StateMachine*)> onStart;
    std::function<void(StateMachine*)> onUpdate;
    int steps = 0;  // physics-step calls of this state

    void OnStart(StateMachine* machine) override {
        Note("start");
        if (onStart) onStart(machine);
        State::OnStart(machine);
    }
    State* OnStateUpdate(StateMachine* machine) override {
        Note("update");
        if (onUpdate) onUpdate(machine);
        return State::OnStateUpdate(machine);
    }
    void OnExit(StateMachine* machine) override {
        Note("exit");
        State::OnExit(machine);
    }
    void OnStateFixedUpdate(StateMachine* machine) override {
        ++steps;
        State::OnStateFixedUpdate(machine);
    }

private:
    void Note(std::string_view what) {
        if (journal) journal->push_back(fmt::format("{} {} {}", engine::Time::frameCount(), name(), what));
    }
};

inline Probe* MakeProbe(std::string_view name, Journal& journal) {
    auto* probe = engine::GameObject::Create(name)->AddComponent<Probe>();
    probe->journal = &journal;
    return probe;
}

inline StateMachine* MakeMachine(State* start) {
    auto* machine = engine::GameObject::Create("Machine")->AddComponent<StateMachine>();
    machine->CurrentState = start;
    return machine;
}

inline engine::InputSystem& In() { return engine::World::Current().GetOrAddSystem<engine::InputSystem>(); }

// A state component of type T on an object of its own.
template <typename T>
T* MakeState(std::string_view name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

inline std::vector<std::string> WarningsOf(const engine::Component& component) {
    std::vector<std::string> warnings;
    component.CollectWarnings(warnings);
    return warnings;
}

inline std::vector<std::string> ErrorsOf(const engine::Component& component) {
    std::vector<std::string> errors;
    component.CollectErrors(errors);
    return errors;
}

// The journal's lines that came from the given frame.
inline Journal LinesOfFrame(const Journal& journal, int frame) {
    Journal lines;
    const std::string prefix = fmt::format("{} ", frame);
    for (const std::string& line : journal)
        if (line.starts_with(prefix)) lines.push_back(line);
    return lines;
}

}  // namespace QuorvelGameKit::testing
