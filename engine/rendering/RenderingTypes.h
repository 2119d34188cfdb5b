#pragma once

namespace engine {

class TypeRegistry;

// Registers the camera and renderer components, so scenes can hold them.
void RegisterRenderingTypes(TypeRegistry& registry);

}  // namespace engine
