#pragma once

namespace engine {

class TypeRegistry;

// Registers the scene objects' own type (GameObject, with its callable methods).
void RegisterSceneTypes(TypeRegistry& registry);

}  // namespace engine
