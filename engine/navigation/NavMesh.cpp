/*
 * Forwards a path query to the current world's NavMeshSystem, which is added on first use if
 * absent.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/World.h"
#include "engine/navigation/NavMeshSystem.h"

namespace engine::navigation {

bool CalculatePath(const Vector3& from, const Vector3& to, int32_t areaMask, NavMeshPath& path) {
    return World::Current().GetOrAddSystem<NavMeshSystem>().CalculatePath(from, to, areaMask, path);
}

}  // namespace engine::navigation
