/*
 * Forwards 3D trigger contacts to its two events when the touching collider's object is the
 * referenced target. Both handlers rely on Passes, which keeps no state from one contact to the
 * next.
 */
#include "kit/combat/Trigger3D.h"

#include "engine/physics3d/Collider3D.h"
#include "kit/combat/TriggerChecks.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

// The && order matters: Value() is read only once CanRead has accepted the reference. Objects are
// compared by identity.
bool Trigger3D::Passes(const engine::Collider3D& other) const {
    return ReferenceChecks::CanRead(_TargetObject) && _TargetObject.Value() == other.gameObject();
}

void Trigger3D::OnTriggerEnter(engine::Collider3D* other) {
    if (Passes(*other)) _OnTrggierEnter.InvokeIfSet();
}

// Tested against the target of this moment, so an object that passed on entering is ignored here
// if the reference has since moved on.
void Trigger3D::OnTriggerExit(engine::Collider3D* other) {
    if (Passes(*other)) _OnTriggerExit.InvokeIfSet();
}

void Trigger3D::Reflect(engine::Reflector& r) {
    r.Field("_TargetObject", _TargetObject);
    r.Field("_OnTrggierEnter", _OnTrggierEnter);
    r.Field("_OnTriggerExit", _OnTriggerExit);
}

void Trigger3D::CollectWarnings(std::vector<std::string>& warnings) const {
    TriggerChecks::WarnTriggerColliders3D(*this, warnings);
    ReferenceChecks::Warn(_TargetObject, "_TargetObject", true, warnings);
}

}  // namespace QuorvelGameKit
