#pragma once

namespace engine {

class TypeRegistry;

// Registers the tweening types, so scenes can hold them.
void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace engine
