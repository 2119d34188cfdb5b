#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/Mesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/rendering/MeshFilter.h"

namespace engine::navigation::testing {

// A walkable square of render mesh, `size` metres wide, from `corner` along +X and +Z, top at
// the corner's height.
inline GameObject* MakeFloor(float size, const Vector3& corner = Vector3::zero(), int32_t area = 0) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->position(corner + Vector3(size * 0.5f, 0, size * 0.5f));
    floor->AddComponent<MeshFilter>()->sharedMesh = Mesh::Plane(size, 1);
    floor->AddComponent<NavMeshSource>()->area = area;
    return floor;
}

// An obstacle box collider filling [min, max].
inline GameObject* MakeWall(const Vector3& min, const Vector3& max) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->position((min + max) * 0.5f);
    wall->AddComponent<BoxCollider3D>()->size = max - min;
    wall->AddComponent<NavMeshSource>()->mode = NavMeshSourceMode::Obstacle;
    return wall;
}

// A box's footprint on the ground.
struct Footprint {
    float minX, maxX, minZ, maxZ;

    float DistanceTo(const Vector3& p) const {
        const float dx = std::max({minX - p.x, 0.0f, p.x - maxX});
        const float dz = std::max({minZ - p.z, 0.0f, p.z - maxZ});
        return std::sqrt(dx * dx + dz * dz);
    }
    bool SegmentEnters(const Vector3& a, const Vector3& b) const {
        for (int i = 0; i <= 400; ++i) {
            const Vector3 p = Vector3::Lerp(a, b, i / 400.0f);
            if (p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ) return true;
        }
        return false;
    }
};

inline float HorizontalDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

inline float Length(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += HorizontalDistance(corners[i - 1], corners[i]);
    return length;
}

// Checks a path round `wall`: it starts at `from`, ends at `to`, never enters the wall, and
// its turning corners keep between `radius` and `radius` + half a metre from it (within a
// voxel); answers the smallest clearance.
inline float ExpectPathAround(const NavMeshPath& path, const Vector3& from, const Vector3& to, const Footprint& wall,
                              float radius) {
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GE(path.corners.size(), 3u) << "it must turn round the wall";
    if (path.corners.size() < 2) return 0.0f;
    EXPECT_LT(HorizontalDistance(path.corners.front(), from), 0.05f);
    EXPECT_LT(HorizontalDistance(path.corners.back(), to), 0.05f);
    float closest = 1e9f;
    for (std::size_t i = 0; i < path.corners.size(); ++i) {
        if (i > 0) {
            EXPECT_FALSE(wall.SegmentEnters(path.corners[i - 1], path.corners[i])) << "leg " << i;
        }
        if (i > 0 && i + 1 < path.corners.size()) closest = std::min(closest, wall.DistanceTo(path.corners[i]));
    }
    EXPECT_GE(closest, radius - 0.15f);
    EXPECT_LE(closest, radius + 0.5f);
    return closest;
}

}  // namespace engine::navigation::testing
