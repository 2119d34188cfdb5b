#pragma once

// Internal to engine_physics3d: where a ray enters a box, a sphere or a capsule, worked out from
// the shape's equation. Bullet's own ray test against convex shapes is an iterative
// approximation that misses rays against shapes much larger than the ray's length allows for (a
// floor a thousand units wide lost about one ray in nine); these three shapes need no
// approximation.

#include <btBulletCollisionCommon.h>

namespace engine {

// Whether ExactRayHit handles the shape: a box, sphere or capsule.
bool HasExactRayHit(const btCollisionShape& shape);

// The ray from `from` to `to` (world space) against `shape` at `pose`: on a hit, the fraction of
// the way at which it enters the surface and the outward normal there (world space, unit
// length). A ray that starts inside the shape or on its surface, or ends before reaching it,
// does not hit it.
bool ExactRayHit(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                 btScalar& fraction, btVector3& normal);

}  // namespace engine
