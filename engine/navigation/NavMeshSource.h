#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/EnumInfo.h"

namespace engine {
class Mesh;
class Reflector;
}  // namespace engine

namespace engine::navigation {

QUORVEL_ENUM(
    NavMeshSourceMode,  // Surfaces agents may walk on, where they face up no steeper than the project's maxSlope.
    Walkable = 0,
    // Solid: nothing stands on it, and agents keep their radius away from it.
    Obstacle = 1);

// Marks its object, and unless told otherwise the objects below it, as geometry of the world's
// navigation mesh: the meshes of their MeshFilters and the shapes of their enabled, solid
// (non-trigger) 3D colliders. Box colliders count as their boxes and mesh colliders as their
// meshes; sphere and capsule colliders as the boxes around them. Inactive objects and disabled
// sources add nothing, and an object below that carries an enabled source of its own follows
// that one. The mesh is rebuilt before the next path query whenever any of this changes.
class NavMeshSource : public Behaviour {
public:
    static constexpr int32_t kAreaCount = 16;

    NavMeshSourceMode mode = NavMeshSourceMode::Walkable;
    // Which area (0..15) walkable polygons belong to; path queries choose areas by mask.
    int32_t area = 0;
    bool includeChildren = true;
    bool useMeshes = true;
    bool useColliders = true;

    // One solid piece this source adds, in the space of `localToWorld`.
    struct Part {
        enum class Kind { Mesh, Box };
        Kind kind = Kind::Box;
        Matrix4x4 localToWorld;
        const Mesh* mesh = nullptr;
        Vector3 center;
        Vector3 size;
    };
    void ForEachPart(const std::function<void(const Part&)>& visit) const;
    // The geometry's area id: 0 for an obstacle, 1 + area for walkable ground.
    uint8_t GeometryArea() const;

    void Reflect(Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::navigation
