#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/Bounds.h"

namespace engine {

class Reflector;

// Triangle geometry. `triangles` holds three vertex indices per triangle, wound clockwise when
// seen from the front (our space is left-handed), so a triangle's front normal is
// Cross(b - a, c - a). `normals` and `uv`, when present, have one entry per vertex.
class Mesh : public DataAsset {
public:
    Mesh() = default;

    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;

    int32_t vertexCount() const { return static_cast<int32_t>(vertices.size()); }
    int32_t triangleCount() const { return static_cast<int32_t>(triangles.size() / 3); }
    // The box around every vertex; a mesh without vertices has an empty box at the origin.
    Bounds bounds() const;

    // Each vertex's normal becomes the normalised sum of the front normals of the triangles
    // that use it, weighted by their areas.
    void RecalculateNormals();
    void Clear();

    // Counts edits, so users of the geometry (colliders) know when to rebuild from it. The
    // builders and RecalculateNormals count themselves; code that edits the vectors directly
    // calls MarkModified.
    uint32_t revision() const { return revision_; }
    void MarkModified() { ++revision_; }

    // Whether the geometry can be used as a triangle surface: whole triangles, indices in range,
    // finite positions. Tells why not.
    bool IsValidSurface(std::string& why) const;

    void Reflect(Reflector& r);

    // New meshes owned by the current world.
    // A square in the XZ plane centred on the origin, facing +Y, split into
    // subdivisions x subdivisions quads (at least one).
    static Mesh* Plane(float size = 10.0f, int32_t subdivisions = 10);
    // A cube centred on the origin with four vertices of its own per face.
    static Mesh* Cube(float size = 1.0f);
    // A square in the XY plane centred on the origin, facing -Z (towards a default camera).
    static Mesh* Quad(float size = 1.0f);
    // A UV sphere with `segments` slices around Y (at least 3) and segments / 2 bands from pole
    // to pole (at least 2); the seam's vertices are doubled for the texture coordinates, and
    // each pole has one vertex per slice.
    static Mesh* Sphere(float radius = 0.5f, int32_t segments = 24);
    // A capsule along Y centred on the origin: `height` from pole to pole (at least the diameter),
    // two half spheres joined by a tube, `segments` slices around Y (at least 3).
    static Mesh* Capsule(float radius = 0.5f, float height = 2.0f, int32_t segments = 24);
    // A cylinder along Y centred on the origin, `height` tall, with flat caps; `segments` slices
    // around Y (at least 3). The caps and the side have vertices of their own, so the edges stay
    // sharp.
    static Mesh* Cylinder(float radius = 0.5f, float height = 2.0f, int32_t segments = 24);

private:
    uint32_t revision_ = 0;
};

}  // namespace engine
