#include "engine/rendering/MaterialRenderer.h"

#include "engine/mesh/Mesh.h"
#include "engine/reflection/Reflector.h"

namespace engine {

Material* MaterialRenderer::sharedMaterial() const { return materials.empty() ? nullptr : materials.front().Get(); }

void MaterialRenderer::sharedMaterial(Material* value) {
    if (materials.empty())
        materials.emplace_back(value);
    else
        materials.front() = value;
}

Material* MaterialRenderer::material() {
    Material* shared = sharedMaterial();
    // The copy is ours only while it still fills the slot; once code puts another material
    // there, the next call copies that one.
    if (shared == nullptr || (instance_.IsLive() && instance_.Get() == shared)) return shared;
    Material* copy = Material::Instantiate(*shared);
    instance_ = copy;
    materials.front() = copy;
    return copy;
}

Bounds MaterialRenderer::LocalBoundsOf(const Mesh* mesh) { return mesh ? mesh->bounds() : Bounds{}; }

void MaterialRenderer::Reflect(Reflector& r) { r.Field("materials", materials); }

}  // namespace engine
