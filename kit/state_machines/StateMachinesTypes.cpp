#include "kit/state_machines/StateMachinesTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/state_machines/State.h"
#include "kit/state_machines/StateMachine.h"

namespace QuorvelGameKit {

void RegisterStateMachinesTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<State>();
    registry.RegisterComponent<StateMachine>();
}

}  // namespace QuorvelGameKit
