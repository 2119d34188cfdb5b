/*
 * Moves the component's own object by _Direction scaled to the frame's length, so its speed does
 * not depend on the frame rate.
 */
#include "kit/motion/MoveGlobal.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/motion/MoverSupport.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void MoveGlobal::Update() {
    // Skips this frame only: the next one asks again.
    if (!MoverSupport::CanRead(_Direction)) return;
    transform()->Translate(_Direction.Value() * engine::Time::deltaTime(), engine::Space::World);
}

void MoveGlobal::Reflect(engine::Reflector& r) { r.Field("_Direction", _Direction); }

void MoveGlobal::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(_Direction, "_Direction", warnings);
}

}  // namespace QuorvelGameKit
