#include "kit/combat/HealBox2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "kit/characters/IHealable.h"

namespace QuorvelGameKit {

void HealBox2D::OnTriggerEnter2D(engine::Collider2D* other) {
    IHealable* target = other->gameObject()->GetComponent<IHealable>();
    if (!target) return;
    target->Heal(_healValue.Value());
}

void HealBox2D::Reflect(engine::Reflector& r) { r.Field("_healValue", _healValue); }

// Contacts are told to the colliders' own objects, so a box needs a 2D collider beside it.
void HealBox2D::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!GetComponent<engine::Collider2D>())
        warnings.push_back("has no 2D collider on its object: it never touches anything");
}

}  // namespace QuorvelGameKit
