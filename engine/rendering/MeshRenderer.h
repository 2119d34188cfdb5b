#pragma once

#include "engine/mesh/Bounds.h"
#include "engine/rendering/Renderer.h"

namespace engine {

class Mesh;
class Reflector;

// Draws the mesh of its object's MeshFilter; without a filter or a live mesh it draws nothing.
class MeshRenderer : public Renderer {
public:
    // The mesh's box carried through the object's transform: the world box around its corners.
    Bounds bounds() const override;
    bool HasGeometry() const override { return mesh() != nullptr; }

    void Reflect(Reflector& r);

private:
    const Mesh* mesh() const;
};

}  // namespace engine
