#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine::navigation {

// Every area: the mask for queries that may walk anywhere.
inline constexpr int32_t AllAreas = -1;

// The path from `from` to `to` over the polygons whose area is in `areaMask` (bit i for area i),
// on the navigation mesh of the current world, built first if the marked geometry changed.
// Both points are moved onto the mesh when they lie within reach of it (twice the agent radius
// sideways, the agent height up or down). True with the corners when the end can be reached;
// false with no corners otherwise: PathInvalid when there is no mesh or a point is out of
// reach of it, PathPartial when the end lies where the start cannot get to.
bool CalculatePath(const Vector3& from, const Vector3& to, int32_t areaMask, NavMeshPath& path);

}  // namespace engine::navigation
