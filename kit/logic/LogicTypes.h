/*
 * Declares the function that takes the type registry by reference.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace QuorvelGameKit {

void RegisterLogicTypes(engine::TypeRegistry& registry);

}  // namespace QuorvelGameKit
