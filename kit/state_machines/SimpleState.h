#pragma once

namespace QuorvelGameKit {

// A state of a SimpleStateMachine<T>: a plain object, usually a nested class of its owner `T`,
// made once by the owner and kept in its fields. Every operation receives the owner, whose fields
// the state reads and changes directly. On its own it stays put and does nothing.
template <typename T>
class SimpleState {
public:
    virtual ~SimpleState() = default;

    virtual void EnterState(T* /*_machine*/) {}
    // The state that should run next: itself to stay.
    virtual SimpleState<T>* UpdateState(T* /*_machine*/) { return this; }
    virtual void ExitState(T* /*_machine*/) {}
    virtual void FixedUpdateState(T* /*_machine*/) {}

protected:
    SimpleState() = default;
    SimpleState(const SimpleState&) = default;
    SimpleState& operator=(const SimpleState&) = default;
};

}  // namespace QuorvelGameKit
