#pragma once

namespace engine {

class TypeRegistry;

// Registers the camera and renderer components, the sprite and material assets, and the PNG
// file loader, so scenes and asset files can hold them.
void RegisterRenderingTypes(TypeRegistry& registry);
// Only the PNG loader, for tools that read content without the types (the file loaders are
// process-wide).
void RegisterRenderingFileLoaders();

}  // namespace engine
