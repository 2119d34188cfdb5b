#pragma once

namespace engine {

class TypeRegistry;

// Registers the 3D physics components (and the mesh asset their mesh colliders name).
void RegisterPhysics3DTypes(TypeRegistry& registry);

}  // namespace engine
