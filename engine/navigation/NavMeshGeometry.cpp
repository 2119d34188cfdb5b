/*
 * Collects triangles from meshes and boxes into the flat arrays that Recast reads: three floats
 * per vertex, three indices and one area id per triangle. AddMesh and AddBox move their corners
 * into world space and append through AddVertex and AddTriangle, which keep the arrays in step.
 * Both also see to the winding, since the builder tells ground from ceiling by the side a triangle
 * faces.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <algorithm>

#include "engine/mesh/Mesh.h"

namespace engine::navigation {

int32_t NavMeshGeometry::AddVertex(const Vector3& v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    // With 9 floats held after the insert, the new vertex has index 9 / 3 - 1 = 2.
    return static_cast<int32_t>(vertices_.size() / 3 - 1);
}

// Indices and area are added together because triangleCount and empty read only areas_.
void NavMeshGeometry::AddTriangle(int32_t a, int32_t b, int32_t c, uint8_t area) {
    triangles_.insert(triangles_.end(), {a, b, c});
    areas_.push_back(area);
}

void NavMeshGeometry::AddMesh(const Mesh& mesh, const Matrix4x4& localToWorld, uint8_t area) {
    // Mesh indices count from 0, so they are shifted by the vertices already held; this has to be
    // read before the mesh's own are added.
    const int32_t first = static_cast<int32_t>(vertexCount());
    vertices_.reserve(vertices_.size() + mesh.vertices.size() * 3);
    for (const Vector3& vertex : mesh.vertices) AddVertex(localToWorld.MultiplyPoint3x4(vertex));
    // A mirror turns clockwise corners anticlockwise: swap two to keep the faces as they were.
    const bool mirrored = localToWorld.determinant() < 0.0f;
    // One or two leftover indices at the end are skipped. Indices are not range-checked here, so
    // the caller passes only meshes that hold a valid surface.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int32_t a = first + mesh.triangles[i];
        const int32_t b = first + mesh.triangles[i + 1];
        const int32_t c = first + mesh.triangles[i + 2];
        if (mirrored)
            AddTriangle(a, c, b, area);
        else
            AddTriangle(a, b, c, area);
    }
}

void NavMeshGeometry::AddBox(const Vector3& center, const Vector3& size, const Matrix4x4& localToWorld, uint8_t area) {
    const Vector3 half = size * 0.5f;
    int32_t corner[8];
    // Bits 0, 1 and 2 of i choose the positive side of x, y and z: corner 5 (binary 101) is at +x,
    // -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local(center.x + (i & 1 ? half.x : -half.x), center.y + (i & 2 ? half.y : -half.y),
                            center.z + (i & 4 ? half.z : -half.z));
        corner[i] = AddVertex(localToWorld.MultiplyPoint3x4(local));
    }
    const Vector3 middle = localToWorld.MultiplyPoint3x4(center);
    auto at = [this](int32_t index) {
        return Vector3(vertices_[index * 3], vertices_[index * 3 + 1], vertices_[index * 3 + 2]);
    };
    // Each face as four corners in turn; its two triangles are flipped when they face inwards.
    static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& face : kFaces) {
        const int32_t a = corner[face[0]], b = corner[face[1]], c = corner[face[2]], d = corner[face[3]];
        const Vector3 normal = Vector3::Cross(at(b) - at(a), at(c) - at(a));
        const Vector3 outwards = (at(a) + at(c)) * 0.5f - middle;
        // Testing against the direction from the box's middle works for mirrored matrices and
        // negative sizes alike. A face through the middle, as in a box of no thickness, gives 0
        // and keeps the listed order.
        if (Vector3::Dot(normal, outwards) >= 0.0f) {
            AddTriangle(a, b, c, area);
            AddTriangle(a, c, d, area);
        } else {
            AddTriangle(a, c, b, area);
            AddTriangle(a, d, c, area);
        }
    }
}

void NavMeshGeometry::Clear() {
    vertices_.clear();
    triangles_.clear();
    areas_.clear();
}

Bounds NavMeshGeometry::bounds() const {
    if (vertices_.empty()) return {};
    // Starting from the first vertex keeps the origin out of the box when the geometry lies
    // elsewhere.
    Bounds box{Vector3(vertices_[0], vertices_[1], vertices_[2]), Vector3(vertices_[0], vertices_[1], vertices_[2])};
    for (std::size_t i = 3; i + 2 < vertices_.size(); i += 3)
        box.Encapsulate(Vector3(vertices_[i], vertices_[i + 1], vertices_[i + 2]));
    return box;
}

}  // namespace engine::navigation
