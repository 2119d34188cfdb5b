/*
 * Keeps a renderer's cached world box current and registers the renderer for visibility when it
 * wakes.
 */
#include "engine/rendering/Renderer.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/rendering/VisibilitySystem.h"

namespace engine {

Bounds Renderer::ToWorld(const Matrix4x4& localToWorld, const Bounds& local) {
    const Vector3 centre = localToWorld.MultiplyPoint3x4(local.center());
    const Vector3 extent = local.extents();
    // A quarter turn about Z carries extents (1, 2, 3) to (2, 1, 3); without the absolute values,
    // negative matrix entries would shrink the box.
    Vector3 reach;
    for (int axis = 0; axis < 3; ++axis)
        reach[axis] = std::abs(localToWorld(axis, 0)) * extent.x + std::abs(localToWorld(axis, 1)) * extent.y +
                      std::abs(localToWorld(axis, 2)) * extent.z;
    return {centre - reach, centre + reach};
}

void Renderer::Rebox(const Geometry& geometry, uint32_t transformChanges) const {
    // A mere move skips this and reuses the local box.
    if (!box_.valid || geometry != box_.geometry) {
        box_.local = LocalBounds();
        box_.geometry = geometry;
        box_.valid = true;
    }
    box_.world = ToWorld(transform()->localToWorldMatrix(), box_.local);
    box_.transformChanges = transformChanges;
}

void Renderer::Awake() { World::Current().GetOrAddSystem<VisibilitySystem>().Add(this); }

}  // namespace engine
