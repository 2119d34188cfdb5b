#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/Bounds.h"

namespace engine {
class Mesh;
}

namespace engine::navigation {

// The world-space triangles a navigation mesh is built from, each with an area id: 0 for solid
// ground nothing may stand on, 1 + area index for walkable ground. Triangles face the side
// from which their corners run clockwise, as meshes do; a walkable one counts as ground only
// where it faces up steeply enough.
class NavMeshGeometry {
public:
    static constexpr uint8_t kObstacleArea = 0;

    // The mesh's triangles placed by `localToWorld`; a mirroring matrix keeps them facing out.
    void AddMesh(const Mesh& mesh, const Matrix4x4& localToWorld, uint8_t area);
    // A box of `size` around `center` in the space of `localToWorld`, its faces turned outwards.
    void AddBox(const Vector3& center, const Vector3& size, const Matrix4x4& localToWorld, uint8_t area);
    void Clear();

    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<int32_t>& triangles() const { return triangles_; }
    const std::vector<uint8_t>& areas() const { return areas_; }
    std::size_t vertexCount() const { return vertices_.size() / 3; }
    std::size_t triangleCount() const { return areas_.size(); }
    bool empty() const { return areas_.empty(); }
    Bounds bounds() const;

private:
    int32_t AddVertex(const Vector3& v);
    void AddTriangle(int32_t a, int32_t b, int32_t c, uint8_t area);

    std::vector<float> vertices_;
    std::vector<int32_t> triangles_;
    std::vector<uint8_t> areas_;
};

}  // namespace engine::navigation
