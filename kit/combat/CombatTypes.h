/*
 * Declares the single entry point for registering the combat components, needing only a forward
 * declaration of the registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace QuorvelGameKit {

void RegisterCombatTypes(engine::TypeRegistry& registry);

}  // namespace QuorvelGameKit
