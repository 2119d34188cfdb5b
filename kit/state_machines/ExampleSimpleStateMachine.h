#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/SimpleState.h"
#include "kit/state_machines/SimpleStateMachine.h"

namespace QuorvelGameKit {

// Shows the simple machine: two states that take turns, each writing its name to the log when it
// is entered and handing over to the other a second later.
class ExampleSimpleStateMachine : public engine::Behaviour {
public:
    class Idle : public SimpleState<ExampleSimpleStateMachine> {
    public:
        void EnterState(ExampleSimpleStateMachine* _machine) override;
    };
    class Walk : public SimpleState<ExampleSimpleStateMachine> {
    public:
        void EnterState(ExampleSimpleStateMachine* _machine) override;
    };

    Idle _Idle;
    Walk _Walk;
    SimpleStateMachine<ExampleSimpleStateMachine> _StateMachine;

    void OnEnable() override;
    void Update() override;

    // The states and the machine are code, made with the component: nothing to reflect.
    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
