/*
 * Filters 3D trigger contacts by interface, passes the touching object to the listeners and then
 * updates _Resault. Unlike the events, _Resault is state that lasts between contacts.
 */
#include "kit/combat/TriggerTypeReturn3D.h"

#include "engine/physics3d/Collider3D.h"
#include "kit/combat/TriggerChecks.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void TriggerTypeReturn3D::OnTriggerEnter(engine::Collider3D* other) {
    engine::GameObject* object = other->gameObject();
    if (!TriggerChecks::HasContract(*object, static_cast<int>(_TargetType))) return;
    _OnTrggierEnter.InvokeIfSet(object);
    if (ReferenceChecks::CanRead(_Resault)) _Resault.Value(object);
}

void TriggerTypeReturn3D::OnTriggerExit(engine::Collider3D* other) {
    engine::GameObject* object = other->gameObject();
    if (!TriggerChecks::HasContract(*object, static_cast<int>(_TargetType))) return;
    _OnTriggerExit.InvokeIfSet(object);
    // If A enters and then B, _Resault holds B: A leaving changes nothing, B leaving writes null.
    // This runs after the exit event, so its listeners can still read B there, and a value they
    // write is what gets compared.
    if (ReferenceChecks::CanRead(_Resault) && _Resault.Value() == object) _Resault.Value(nullptr);
}

void TriggerTypeReturn3D::Reflect(engine::Reflector& r) {
    r.Field("_TargetType", _TargetType);
    r.Field("_OnTrggierEnter", _OnTrggierEnter);
    r.Field("_OnTriggerExit", _OnTriggerExit);
    r.Field("_Resault", _Resault);
}

void TriggerTypeReturn3D::CollectWarnings(std::vector<std::string>& warnings) const {
    TriggerChecks::WarnTriggerColliders3D(*this, warnings);
    ReferenceChecks::Warn(_Resault, "_Resault", false, warnings);
}

}  // namespace QuorvelGameKit
