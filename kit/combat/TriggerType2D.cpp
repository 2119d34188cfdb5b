/*
 * Raises its events for 2D trigger contacts whose object has the interface chosen by _TargetType,
 * as decided by TriggerChecks::HasContract.
 */
#include "kit/combat/TriggerType2D.h"

#include "engine/physics2d/Collider2D.h"
#include "kit/combat/TriggerChecks.h"

namespace QuorvelGameKit {

// The cast hands HasContract a plain number, so the enumeration must keep 0 for IDamageble and 1
// for IHurtable; renumbering it would switch or lose the filter.
void TriggerType2D::OnTriggerEnter2D(engine::Collider2D* other) {
    if (TriggerChecks::HasContract(*other->gameObject(), static_cast<int>(_TargetType))) OnTrggierEnter.InvokeIfSet();
}

void TriggerType2D::OnTriggerExit2D(engine::Collider2D* other) {
    if (TriggerChecks::HasContract(*other->gameObject(), static_cast<int>(_TargetType))) OnTriggerExit.InvokeIfSet();
}

void TriggerType2D::Reflect(engine::Reflector& r) {
    r.Field("_TargetType", _TargetType);
    r.Field("OnTrggierEnter", OnTrggierEnter);
    r.Field("OnTriggerExit", OnTriggerExit);
}

void TriggerType2D::CollectWarnings(std::vector<std::string>& warnings) const {
    TriggerChecks::WarnTriggerColliders2D(*this, warnings);
}

}  // namespace QuorvelGameKit
