/*
 * Returns the object, at each activation, to the world position recorded at the first.
 */
#include "kit/motion/ResetPositionOnEnable.h"

#include "engine/core/Transform.h"

namespace QuorvelGameKit {

void ResetPositionOnEnable::OnEnable() {
    engine::Transform* at = transform();
    // Recorded once: later activations reuse _startPos.
    if (!_posDone) {
        _startPos = at->position();
        _posDone = true;
    }
    at->position(_startPos);
}

void ResetPositionOnEnable::Reflect(engine::Reflector& r) {
    r.Field("_startPos", _startPos);
    r.Field("_posDone", _posDone);
}

}  // namespace QuorvelGameKit
