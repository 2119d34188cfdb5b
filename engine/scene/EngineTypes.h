#pragma once

namespace engine {

// Registers the engine's own types (scene objects' callable methods) with the global registry.
void RegisterEngineTypes();

}  // namespace engine
