/*
 * Moves the component's own object along its own axes, from three speeds read afresh each frame.
 */
#include "kit/motion/MoveLocal.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/motion/MoverSupport.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void MoveLocal::Update() {
    // All three must be readable: one unset axis stops the other two as well.
    if (!MoverSupport::CanRead(_X) || !MoverSupport::CanRead(_Y) || !MoverSupport::CanRead(_Z)) return;
    const engine::Vector3 step = engine::Vector3(_X.Value(), _Y.Value(), _Z.Value()) * engine::Time::deltaTime();
    // In Space::Self the same step heads another way in the world once the object has turned.
    transform()->Translate(step, engine::Space::Self);
}

void MoveLocal::Reflect(engine::Reflector& r) {
    r.Field("_X", _X);
    r.Field("_Y", _Y);
    r.Field("_Z", _Z);
}

void MoveLocal::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(_X, "_X", warnings);
    ReferenceChecks::Warn(_Y, "_Y", warnings);
    ReferenceChecks::Warn(_Z, "_Z", warnings);
}

}  // namespace QuorvelGameKit
