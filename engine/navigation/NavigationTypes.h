#pragma once

namespace engine {

class TypeRegistry;

// Registers the navigation types, so scenes can hold them.
void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace engine
