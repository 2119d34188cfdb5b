/*
 * Declares the characters module's registration step, with TypeRegistry only forward-declared.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace QuorvelGameKit {

void RegisterCharactersTypes(engine::TypeRegistry& registry);

}  // namespace QuorvelGameKit
