/*
 * Turns each 2D trigger enter and exit into the matching event without looking at the other
 * collider.
 */
#include "kit/combat/TriggerAny2D.h"

#include "engine/physics2d/Collider2D.h"
#include "kit/combat/TriggerChecks.h"

namespace QuorvelGameKit {

void TriggerAny2D::OnTriggerEnter2D(engine::Collider2D* /*other*/) { OnTrggierEnter.InvokeIfSet(); }

void TriggerAny2D::OnTriggerExit2D(engine::Collider2D* /*other*/) { OnTriggerExit.InvokeIfSet(); }

void TriggerAny2D::Reflect(engine::Reflector& r) {
    r.Field("OnTrggierEnter", OnTrggierEnter);
    r.Field("OnTriggerExit", OnTriggerExit);
}

// With no filter to check, the colliders beside this component are the one setting tested here.
void TriggerAny2D::CollectWarnings(std::vector<std::string>& warnings) const {
    TriggerChecks::WarnTriggerColliders2D(*this, warnings);
}

}  // namespace QuorvelGameKit
