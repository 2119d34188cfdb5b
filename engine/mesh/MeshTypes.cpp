/*
 * Adds Mesh to the asset types that the given registry knows.
 */
#include "engine/mesh/MeshTypes.h"

#include "engine/mesh/Mesh.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

void RegisterMeshTypes(TypeRegistry& registry) { registry.RegisterAsset<Mesh>(); }

}  // namespace engine
