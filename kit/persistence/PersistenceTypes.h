/*
 * Declares the persistence types' registration, needing only a forward-declared registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace QuorvelGameKit {

void RegisterPersistenceTypes(engine::TypeRegistry& registry);

}  // namespace QuorvelGameKit
