/*
 * Makes the rendering types and the PNG loader known to the engine. RegisterRenderingTypes adds
 * components and assets to the given registry, then calls RegisterRenderingFileLoaders, which
 * needs no registry and can run alone.
 */
#include "engine/rendering/RenderingTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/PngReader.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

void RegisterRenderingTypes(TypeRegistry& registry) {
    registry.RegisterComponent<Camera>();
    registry.RegisterComponent<Light>();
    registry.RegisterComponent<MeshFilter>();
    registry.RegisterComponent<MeshRenderer>();
    registry.RegisterComponent<SkinnedMeshRenderer>();
    registry.RegisterComponent<SpriteRenderer>();
    registry.RegisterAsset<Sprite>();
    registry.RegisterAsset<Material>();
    RegisterRenderingFileLoaders();
}

void RegisterRenderingFileLoaders() {
    AssetDatabase::RegisterFileLoader(".png", [](const std::filesystem::path& file, std::string& error) {
        // Widens the texture pointer to the Object pointer returned by this loader; a failed read
        // stays null, with its message in `error`.
        return std::unique_ptr<Object>(PngReader::ReadFile(file, error));
    });
}

}  // namespace engine
