#pragma once

namespace engine {

class TypeRegistry;

// Registers every engine module's types, in one fixed order: the catalogue and the schema list
// types in registration order.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
