#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/variables/StringReference.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace QuorvelGameKit {

// What the trigger components share: the contract test of their type filters, the tag test, and
// the settings checks of the colliders they listen to. Trigger moments reach the components of a
// collider's own object, so a trigger component hears nothing without a collider beside it, and
// beside solid colliders only the contacts of other triggers.
class TriggerChecks {
public:
    // The value every TargetType enumeration gives its sides: Enemy (IDamageble) is 0, Player
    // (IHurtable) 1. Any other value selects nobody.
    static bool HasContract(const engine::GameObject& object, int targetType);

    // Exact equality with the reference's current value; a shared variable that is not set
    // matches nothing.
    static bool HasTag(const engine::GameObject& object, const StringReference& tag);
    // Whether the reference can be read (its shared variable is set, when it uses one).
    static bool CanRead(const StringReference& tag);
    // An unset variable, or an empty constant: no object carries an empty tag.
    static void WarnTag(const StringReference& tag, std::string_view name, std::vector<std::string>& warnings);

    // Warns when the object has no collider of that kind, or when none of them is a trigger.
    static void WarnTriggerColliders2D(const engine::Component& self, std::vector<std::string>& warnings);
    static void WarnTriggerColliders3D(const engine::Component& self, std::vector<std::string>& warnings);
    // Warns when the object has no 3D collider that is solid (solid contacts need one).
    static void WarnSolidColliders3D(const engine::Component& self, std::vector<std::string>& warnings);
};

}  // namespace QuorvelGameKit
