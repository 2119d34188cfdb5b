#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/mesh/Bounds.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"

namespace engine {

class Reflector;

// A renderer that draws a mesh with a list of materials, one per slot; the mesh renderers
// share this part. `materials` holds the shared materials as set in files or code.
class MaterialRenderer : public Renderer {
public:
    std::vector<Ref<Material>> materials;

    // The material of the first slot, or null when there is no slot or it is not live.
    Material* sharedMaterial() const;
    // Puts `value` in the first slot (making one when there is none); null empties the slot.
    void sharedMaterial(Material* value);
    // This renderer's own copy of its first material: the first call copies the shared material
    // (Material::Instantiate) and puts the copy in the first slot, so edits to it change this
    // renderer only; later calls return that copy while it is live and in the slot. Null when
    // there is no live material to copy.
    Material* material();
    // Same as setting the shared material: the renderer draws with `value` itself.
    void material(Material* value) { sharedMaterial(value); }

    void Reflect(Reflector& r);

protected:
    MaterialRenderer() = default;

    // What `mesh` (null for none) gives the box: code that edits a mesh's vertices directly
    // calls Mesh::MarkModified, as colliders also require, so that its revision moves on.
    static Geometry GeometryOf(const Mesh* mesh) {
        return mesh ? Geometry{mesh->GetInstanceID(), mesh->revision()} : Geometry{};
    }
    // The mesh's own box; an empty box at the origin without a mesh.
    static Bounds LocalBoundsOf(const Mesh* mesh);

private:
    Ref<Material> instance_;
};

}  // namespace engine
