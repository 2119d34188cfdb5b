#pragma once

namespace engine {

class TypeRegistry;

// Registers the animation types, so scenes can hold them.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
