#pragma once

#include <string_view>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/rendering/Texture2D.h"

namespace engine {

class Reflector;

// How a surface is drawn: a tint and an optional texture. Renderers name materials by handle,
// so one material asset is shared by every renderer that uses it until a renderer asks for its
// own copy (MaterialRenderer::material).
class Material final : public DataAsset {
public:
    Material() = default;

    Color color = Color::white();
    Ref<Texture2D> mainTexture;

    // A new material owned by the current world.
    static Material* Create(std::string_view name, Color color = Color::white(), Texture2D* mainTexture = nullptr);
    // A new material owned by the current world with the fields of `source`, named
    // "<source name> (Instance)". It is a run-time object: it has no asset file and lives until
    // destroyed or until the world goes.
    static Material* Instantiate(const Material& source);

    void Reflect(Reflector& r);
};

}  // namespace engine
