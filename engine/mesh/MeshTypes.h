#pragma once

namespace engine {

class TypeRegistry;

// Registers the mesh asset type, so asset files can hold meshes and fields can name them.
void RegisterMeshTypes(TypeRegistry& registry);

}  // namespace engine
