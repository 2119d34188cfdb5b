#include "engine/rendering/MaterialRenderer.h"

#include "engine/core/Transform.h"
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

Bounds MaterialRenderer::WorldBoundsOf(const Mesh* mesh) const {
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    if (mesh == nullptr) {
        const Vector3 origin = toWorld.MultiplyPoint3x4(Vector3::zero());
        return {origin, origin};
    }
    // Going over every vertex every frame would make a mesh cost in proportion to its size.
    if (localBounds_.meshId != mesh->GetInstanceID() || localBounds_.revision != mesh->revision())
        localBounds_ = {mesh->GetInstanceID(), mesh->revision(), mesh->bounds()};
    return ToWorld(toWorld, localBounds_.box);
}

void MaterialRenderer::Reflect(Reflector& r) { r.Field("materials", materials); }

}  // namespace engine
