#include "engine/rendering/RenderingTypes.h"

#include "engine/mesh/Mesh.h"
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

#include <string>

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
    // The primitive meshes every project can name, at the sizes of a unit object: a cube of side
    // 1, a sphere of diameter 1, a plane of 10 x 10 in XZ facing up, a quad of 1 x 1 in XY facing
    // the default camera (-Z), a capsule and a cylinder of radius 0.5 and height 2 along Y.
    const auto mesh = [](std::string name, Object* (*make)()) {
        AssetDatabase::RegisterBuiltinAsset(std::string(AssetDatabase::kBuiltinFolder) + name, make);
    };
    mesh("Cube", []() -> Object* { return Mesh::Cube(1.0f); });
    mesh("Sphere", []() -> Object* { return Mesh::Sphere(0.5f, 32); });
    mesh("Plane", []() -> Object* { return Mesh::Plane(10.0f, 10); });
    mesh("Quad", []() -> Object* { return Mesh::Quad(1.0f); });
    mesh("Capsule", []() -> Object* { return Mesh::Capsule(0.5f, 2.0f, 32); });
    mesh("Cylinder", []() -> Object* { return Mesh::Cylinder(0.5f, 2.0f, 32); });

    AssetDatabase::RegisterFileLoader(".png", [](const std::filesystem::path& file, std::string& error) {
        return std::unique_ptr<Object>(PngReader::ReadFile(file, error));
    });
}

}  // namespace engine
