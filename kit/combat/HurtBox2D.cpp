#include "kit/combat/HurtBox2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "kit/characters/IHurtable.h"

namespace QuorvelGameKit {

void HurtBox2D::OnTriggerEnter2D(engine::Collider2D* other) {
    IHurtable* target = other->gameObject()->GetComponent<IHurtable>();
    if (!target) return;
    target->Hurt(_damageValue.Value());
}

void HurtBox2D::Reflect(engine::Reflector& r) { r.Field("_damageValue", _damageValue); }

// Contacts are told to the colliders' own objects, so a box needs a 2D collider beside it.
void HurtBox2D::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!GetComponent<engine::Collider2D>())
        warnings.push_back("has no 2D collider on its object: it never touches anything");
}

}  // namespace QuorvelGameKit
