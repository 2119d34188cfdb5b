#pragma once

namespace engine {

class TypeRegistry;

// Makes the 2D physics components known to scene and prefab files.
void RegisterPhysics2DTypes(TypeRegistry& registry);

}  // namespace engine
