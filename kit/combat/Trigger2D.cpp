/*
 * Forwards 2D trigger contacts to its two events when the touching collider's object is the
 * referenced target. Enter and exit run the same test separately, and nothing is remembered
 * between them.
 */
#include "kit/combat/Trigger2D.h"

#include "engine/physics2d/Collider2D.h"
#include "kit/combat/TriggerChecks.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

// CanRead comes first so that Value() is not called on an unreadable reference. The match is
// object identity.
bool Trigger2D::Passes(const engine::Collider2D& other) const {
    return ReferenceChecks::CanRead(TargetObject) && TargetObject.Value() == other.gameObject();
}

void Trigger2D::OnTriggerEnter2D(engine::Collider2D* other) {
    if (Passes(*other)) OnTrggierEnter.InvokeIfSet();
}

// The target is read afresh here: if it changed since the enter, the old target's exit raises
// nothing.
void Trigger2D::OnTriggerExit2D(engine::Collider2D* other) {
    if (Passes(*other)) OnTriggerExit.InvokeIfSet();
}

void Trigger2D::Reflect(engine::Reflector& r) {
    r.Field("TargetObject", TargetObject);
    r.Field("OnTrggierEnter", OnTrggierEnter);
    r.Field("OnTriggerExit", OnTriggerExit);
}

void Trigger2D::CollectWarnings(std::vector<std::string>& warnings) const {
    TriggerChecks::WarnTriggerColliders2D(*this, warnings);
    ReferenceChecks::Warn(TargetObject, "TargetObject", true, warnings);
}

}  // namespace QuorvelGameKit
