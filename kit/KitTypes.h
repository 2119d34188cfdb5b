#pragma once

namespace engine {
class TypeRegistry;
}

namespace QuorvelGameKit {

// Registers every kit module's types; the engine's come first, from engine::RegisterEngineTypes.
void RegisterKitTypes(engine::TypeRegistry& registry);

}  // namespace QuorvelGameKit
