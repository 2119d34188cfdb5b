#pragma once

#include "engine/core/Ref.h"
#include "engine/mesh/Bounds.h"
#include "engine/rendering/MaterialRenderer.h"
#include "engine/rendering/MeshFilter.h"

namespace engine {

class Mesh;
class Reflector;

// Draws the mesh of its object's MeshFilter with its materials; without a filter or a live
// mesh it draws nothing.
class MeshRenderer : public MaterialRenderer {
public:
    // The MeshFilter's live mesh, or null.
    const Mesh* mesh() const;

    void Reflect(Reflector& r);

protected:
    Geometry CurrentGeometry() const override;
    Bounds LocalBounds() const override { return LocalBoundsOf(mesh()); }

private:
    // The filter found last: visibility asks for the mesh every frame, and the filter stays the
    // object's first until it is destroyed.
    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
