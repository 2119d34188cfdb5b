/*
 * Turns each 3D trigger enter and exit into the matching event without looking at the other
 * collider.
 */
#include "kit/combat/TriggerAny3D.h"

#include "engine/physics3d/Collider3D.h"
#include "kit/combat/TriggerChecks.h"

namespace QuorvelGameKit {

void TriggerAny3D::OnTriggerEnter(engine::Collider3D* /*other*/) { _OnTrggierEnter.InvokeIfSet(); }

void TriggerAny3D::OnTriggerExit(engine::Collider3D* /*other*/) { _OnTriggerExit.InvokeIfSet(); }

void TriggerAny3D::Reflect(engine::Reflector& r) {
    r.Field("_OnTrggierEnter", _OnTrggierEnter);
    r.Field("_OnTriggerExit", _OnTriggerExit);
}

// There is no filter that could be set wrongly, so the check covers just the 3D colliders on the
// object.
void TriggerAny3D::CollectWarnings(std::vector<std::string>& warnings) const {
    TriggerChecks::WarnTriggerColliders3D(*this, warnings);
}

}  // namespace QuorvelGameKit
