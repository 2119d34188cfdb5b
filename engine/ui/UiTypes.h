#pragma once

namespace engine {

class TypeRegistry;

// Registers the UI types, so scenes can hold them.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
