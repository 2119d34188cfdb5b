/*
 * Declares the registration call for the state machine components.
 */
#pragma once

namespace engine {
// A forward declaration is enough for a reference parameter.
class TypeRegistry;
}

namespace QuorvelGameKit {

void RegisterStateMachinesTypes(engine::TypeRegistry& registry);

}  // namespace QuorvelGameKit
