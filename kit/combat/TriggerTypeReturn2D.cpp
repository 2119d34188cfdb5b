/*
 * Filters 2D trigger contacts by the interface _TargetType selects and passes the touching object
 * to the listeners. The object is not stored, so listeners that need it later must keep it
 * themselves.
 */
#include "kit/combat/TriggerTypeReturn2D.h"

#include "engine/physics2d/Collider2D.h"
#include "kit/combat/TriggerChecks.h"

namespace QuorvelGameKit {

void TriggerTypeReturn2D::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* object = other->gameObject();
    if (TriggerChecks::HasContract(*object, static_cast<int>(_TargetType))) OnTrggierEnter.InvokeIfSet(object);
}

// The filter runs again on exit, so listeners get the leaving object only if it still has the
// chosen interface.
void TriggerTypeReturn2D::OnTriggerExit2D(engine::Collider2D* other) {
    engine::GameObject* object = other->gameObject();
    if (TriggerChecks::HasContract(*object, static_cast<int>(_TargetType))) OnTriggerExit.InvokeIfSet(object);
}

void TriggerTypeReturn2D::Reflect(engine::Reflector& r) {
    r.Field("_TargetType", _TargetType);
    r.Field("OnTrggierEnter", OnTrggierEnter);
    r.Field("OnTriggerExit", OnTriggerExit);
}

void TriggerTypeReturn2D::CollectWarnings(std::vector<std::string>& warnings) const {
    TriggerChecks::WarnTriggerColliders2D(*this, warnings);
}

}  // namespace QuorvelGameKit
