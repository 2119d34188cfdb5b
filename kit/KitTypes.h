#pragma once

namespace QuorvelGameKit {

// Registers the engine's own types and every kit module's types with the global registry.
void RegisterKitTypes();

}  // namespace QuorvelGameKit
