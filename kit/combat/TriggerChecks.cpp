/*
 * Holds the stateless tests and settings checks that the trigger components call. HasContract and
 * HasTag decide at contact time whether an object passes, while the Warn functions append messages
 * about settings that would keep a component from hearing or passing contacts. The 2D and 3D
 * trigger checks share one template.
 */
#include "kit/combat/TriggerChecks.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/Collider3D.h"
#include "kit/characters/IDamageble.h"
#include "kit/characters/IHurtable.h"
#include "kit/variables/StringVariable.h"

namespace QuorvelGameKit {

// Looks the interface up as a component of the given object. An object carrying both interfaces
// passes for 0 and for 1.
bool TriggerChecks::HasContract(const engine::GameObject& object, int targetType) {
    if (targetType == 0) return object.GetComponent<IDamageble>() != nullptr;
    if (targetType == 1) return object.GetComponent<IHurtable>() != nullptr;
    return false;
}

bool TriggerChecks::CanRead(const StringReference& tag) { return tag.IsConstant || tag.Variable; }

// A constant is compared where it lies, so the common case copies no string per contact.
bool TriggerChecks::HasTag(const engine::GameObject& object, const StringReference& tag) {
    if (tag.IsConstant) return object.CompareTag(tag.Constance);
    // Guards the Value() call below: a reference that is neither constant nor backed by a variable
    // ends here.
    if (!tag.Variable) return false;
    return object.CompareTag(tag.Value());
}

// The empty test covers constants only; a variable that is set but currently holds an empty string
// gives no warning, since its value can change later.
void TriggerChecks::WarnTag(const StringReference& tag, std::string_view name, std::vector<std::string>& warnings) {
    if (!CanRead(tag))
        warnings.push_back(std::string(name) + " reads a StringVariable that is not set: no object passes");
    else if (tag.IsConstant && tag.Constance.empty())
        warnings.push_back(std::string(name) + " is empty: no object has an empty tag");
}

namespace {

// The trigger test is passed in because the two collider types expose it differently: isTrigger()
// is a method in 2D and isTrigger a field in 3D.
template <typename Collider, typename IsTrigger>
void WarnColliders(const engine::Component& self, const char* kind, IsTrigger isTrigger,
                   std::vector<std::string>& warnings) {
    const std::vector<Collider*> colliders = self.GetComponents<Collider>();
    if (colliders.empty()) {
        warnings.push_back(std::string("has no ") + kind + " collider on its object: it never hears a contact");
        // Returning here keeps an object without colliders from also getting the warning that none
        // is a trigger.
        return;
    }
    // One trigger is enough: with two solid colliders and one trigger, nothing is added.
    for (const Collider* collider : colliders)
        if (isTrigger(*collider)) return;
    warnings.push_back(std::string("none of its object's ") + kind +
                       " colliders is a trigger: it hears only other triggers touching it");
}

}  // namespace

void TriggerChecks::WarnTriggerColliders2D(const engine::Component& self, std::vector<std::string>& warnings) {
    WarnColliders<engine::Collider2D>(
        self, "2D", [](const engine::Collider2D& c) { return c.isTrigger(); }, warnings);
}

void TriggerChecks::WarnTriggerColliders3D(const engine::Component& self, std::vector<std::string>& warnings) {
    WarnColliders<engine::Collider3D>(
        self, "3D", [](const engine::Collider3D& c) { return c.isTrigger; }, warnings);
}

// An empty collider list falls through to the same warning as a list of triggers only, so both
// cases share one message.
void TriggerChecks::WarnSolidColliders3D(const engine::Component& self, std::vector<std::string>& warnings) {
    for (const engine::Collider3D* collider : self.GetComponents<engine::Collider3D>())
        if (!collider->isTrigger) return;
    warnings.push_back("has no solid 3D collider on its object: it never hears a solid contact");
}

}  // namespace QuorvelGameKit
