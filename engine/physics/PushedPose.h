#pragma once

// Which transforms changed since a physics world last took them in. Each body and each static
// collider keeps the pose its transform had when it was last pushed into the simulation (or
// written back from it, as the transform reports it then). Before a step the world compares the
// transform's pose with it, exactly: the floats only change when someone else writes them, and an
// unchanged pose costs two comparisons instead of a push, a broadphase update and a wake-up.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

inline bool SameExactly(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool SameExactly(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

struct PushedPose {
    Vector3 position;
    Quaternion rotation;

    bool Matches(const Vector3& p, const Quaternion& r) const {
        return SameExactly(p, position) && SameExactly(r, rotation);
    }
    void Set(const Vector3& p, const Quaternion& r) {
        position = p;
        rotation = r;
    }
};

}  // namespace engine
