/*
 * Makes the limited turn the lookers share; they pass their speed times the frame's length as the
 * limit.
 */
#include "kit/motion/MoverSupport.h"

#include "engine/math/Quaternion.h"

namespace QuorvelGameKit {

void MoverSupport::TurnTowards(engine::Transform& turned, const engine::Vector3& direction, const engine::Vector3& up,
                               float maxDegrees) {
    // Leaves the rotation as it is, since a zero direction has no facing.
    if (direction.normalized() == engine::Vector3::zero()) return;
    const engine::Quaternion look = engine::Quaternion::LookRotation(direction, up);
    turned.rotation(engine::Quaternion::RotateTowards(turned.rotation(), look, maxDegrees));
}

}  // namespace QuorvelGameKit
