/*
 * Turns a trigger entry into one Heal call and then the event. The warnings check what that needs
 * beforehand: a usable amount and a trigger collider.
 */
#include "kit/characters/Medic.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider3D.h"
#include "kit/characters/IHealable.h"
#include "kit/variables/ReferenceChecks.h"

void Medic::Reflect(engine::Reflector& r) {
    r.Field("_HealValue", _HealValue);
    r.Field("OnEnter", OnEnter);
}

void Medic::CollectWarnings(std::vector<std::string>& warnings) const {
    QuorvelGameKit::ReferenceChecks::Warn(_HealValue, "_HealValue", warnings);
    bool hasTrigger = false;
    // One trigger among several colliders is enough.
    for (const engine::Collider3D* collider : GetComponents<engine::Collider3D>()) hasTrigger |= collider->isTrigger;
    if (!hasTrigger) warnings.push_back("needs a trigger Collider3D on the same object: nothing enters it");
}

// The healable thing is looked up on the collider's own object, not on its parents.
void Medic::OnTriggerEnter(engine::Collider3D* other) {
    if (!other) return;
    QuorvelGameKit::IHealable* healable = other->gameObject()->GetComponent<QuorvelGameKit::IHealable>();
    if (!healable) return;
    // Heal reports nothing back, so OnEnter is raised even when a dead character ignores the
    // healing.
    healable->Heal(_HealValue.Value());
    OnEnter.InvokeIfSet();
}
