/*
 * Raises its events for 3D trigger contacts whose object passes the shared HasTag test with
 * _TagName. Each contact is judged alone, and no list of entered objects is kept.
 */
#include "kit/combat/TriggerTag3D.h"

#include "engine/physics3d/Collider3D.h"
#include "kit/combat/TriggerChecks.h"

namespace QuorvelGameKit {

void TriggerTag3D::OnTriggerEnter(engine::Collider3D* other) {
    if (TriggerChecks::HasTag(*other->gameObject(), _TagName)) _OnTrggierEnter.InvokeIfSet();
}

// Both the object's tag and the reference's value are read now; a change to either since the enter
// can make the two events unpaired.
void TriggerTag3D::OnTriggerExit(engine::Collider3D* other) {
    if (TriggerChecks::HasTag(*other->gameObject(), _TagName)) _OnTriggerExit.InvokeIfSet();
}

void TriggerTag3D::Reflect(engine::Reflector& r) {
    r.Field("_TagName", _TagName);
    r.Field("_OnTrggierEnter", _OnTrggierEnter);
    r.Field("_OnTriggerExit", _OnTriggerExit);
}

void TriggerTag3D::CollectWarnings(std::vector<std::string>& warnings) const {
    TriggerChecks::WarnTriggerColliders3D(*this, warnings);
    TriggerChecks::WarnTag(_TagName, "_TagName", warnings);
}

}  // namespace QuorvelGameKit
