#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/sdl/BatchVertex.h"
#include "engine/sdl/SceneLighting.h"
#include "engine/sdl/TriangleClipper.h"

struct SDL_Texture;

namespace engine {

class Camera;
class GeometryBatch;
class MaterialRenderer;
class Mesh;
class Renderer;
class TextureCache;

// Draws the meshes one camera sees with the painter's algorithm: every triangle of every mesh
// renderer is projected with the camera's own matrices, clipped at the near plane, shaded by the
// scene light (per vertex with the mesh's normals, per face without), and the whole set is sorted
// back to front by the depth of each triangle's farthest corner before it is batched. Back faces
// are culled.
class MeshDrawer {
public:
    explicit MeshDrawer(TextureCache& textures) : textures_(textures) {}

    // Renderers that are disabled, on inactive objects, without a mesh or not visible to any
    // camera are skipped.
    void Draw(const Camera& camera, const std::vector<Ref<Renderer>>& renderers, const SceneLighting& lighting,
              float width, float height, GeometryBatch& batch);

    // Triangles that reached the batch in the last Draw.
    std::size_t drawnTriangles() const { return drawnTriangles_; }

private:
    struct Triangle {
        SDL_Texture* texture;
        uint32_t firstVertex;
        uint32_t vertexCount;
        bool blend;
    };

    void AddMesh(const MaterialRenderer& renderer, const Mesh& mesh, const Matrix4x4& worldToClip, bool orthographic,
                 const SceneLighting& lighting, const TriangleClipper& clipper);

    TextureCache& textures_;
    std::vector<ClipVertex> clipVertices_;
    // Each corner projected once, for the triangles that lie wholly in front of the near plane.
    std::vector<BatchVertex> screenVertices_;
    std::vector<uint8_t> onScreen_;
    std::vector<Vector3> worldPositions_;
    std::vector<float> depths_;
    std::vector<BatchVertex> staged_;
    std::vector<Triangle> triangles_;
    std::vector<std::pair<float, uint32_t>> order_;
    std::size_t drawnTriangles_ = 0;
};

}  // namespace engine
