#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflection/EnumInfo.h"

namespace engine::navigation {

// How a path query ended. Only a complete path has corners: when the end cannot be reached the
// query answers PathPartial and no corners, rather than a way to somewhere else.
QUORVEL_ENUM(NavMeshPathStatus, PathComplete = 0, PathPartial = 1, PathInvalid = 2);

// The answer of a path query: the corners to walk through in order, the start first and the
// end last (both moved onto the mesh), or none.
class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace engine::navigation
