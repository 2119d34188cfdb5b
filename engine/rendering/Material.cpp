/*
 * Creates materials as instances and copies them through the same Create path.
 */
#include "engine/rendering/Material.h"

#include <string>

#include "engine/core/World.h"
#include "engine/reflection/Reflector.h"

namespace engine {

Material* Material::Create(std::string_view name, Color color, Texture2D* mainTexture) {
    Material* material = CreateInstance<Material>();
    material->name(name);
    material->color = color;
    material->mainTexture = mainTexture;
    return material;
}

Material* Material::Instantiate(const Material& source) {
    // Fields are passed on one by one, so a new field must be added here too. The copy refers to
    // the same texture as the source.
    Material* copy = Create(source.name() + " (Instance)", source.color, source.mainTexture.Get());
    return copy;
}

void Material::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("mainTexture", mainTexture);
}

}  // namespace engine
