#include "engine/rendering/RenderingTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/Camera.h"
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
    registry.RegisterComponent<Camera>("Camera");
    registry.RegisterComponent<MeshFilter>("MeshFilter");
    registry.RegisterComponent<MeshRenderer>("MeshRenderer");
    registry.RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.RegisterComponent<SpriteRenderer>("SpriteRenderer");
    registry.RegisterAsset<Sprite>("Sprite");
    registry.RegisterAsset<Material>("Material");
    RegisterRenderingFileLoaders();
}

void RegisterRenderingFileLoaders() {
    AssetDatabase::RegisterFileLoader(".png", [](const std::filesystem::path& file, std::string& error) {
        return std::unique_ptr<Object>(PngReader::ReadFile(file, error));
    });
}

}  // namespace engine
