/*
 * Raises its events for 3D trigger contacts whose object has the interface chosen by _TargetType,
 * as decided by TriggerChecks::HasContract.
 */
#include "kit/combat/TriggerType3D.h"

#include "engine/physics3d/Collider3D.h"
#include "kit/combat/TriggerChecks.h"

namespace QuorvelGameKit {

// HasContract sees only the integer: Enemy arrives as 0 and looks for IDamageble, Player as 1 and
// looks for IHurtable. A further enumerator would pass nobody until HasContract handles it.
void TriggerType3D::OnTriggerEnter(engine::Collider3D* other) {
    if (TriggerChecks::HasContract(*other->gameObject(), static_cast<int>(_TargetType))) _OnTrggierEnter.InvokeIfSet();
}

void TriggerType3D::OnTriggerExit(engine::Collider3D* other) {
    if (TriggerChecks::HasContract(*other->gameObject(), static_cast<int>(_TargetType))) _OnTriggerExit.InvokeIfSet();
}

void TriggerType3D::Reflect(engine::Reflector& r) {
    r.Field("_TargetType", _TargetType);
    r.Field("_OnTrggierEnter", _OnTrggierEnter);
    r.Field("_OnTriggerExit", _OnTriggerExit);
}

void TriggerType3D::CollectWarnings(std::vector<std::string>& warnings) const {
    TriggerChecks::WarnTriggerColliders3D(*this, warnings);
}

}  // namespace QuorvelGameKit
