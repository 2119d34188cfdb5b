/*
 * Declares the registration call for the variable types; TypeRegistry is only forward declared, so
 * including this stays cheap.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace QuorvelGameKit {

void RegisterVariablesTypes(engine::TypeRegistry& registry);

}  // namespace QuorvelGameKit
