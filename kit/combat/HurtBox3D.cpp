#include "kit/combat/HurtBox3D.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider3D.h"
#include "kit/characters/IHurtable.h"

namespace QuorvelGameKit {

void HurtBox3D::OnTriggerEnter(engine::Collider3D* other) {
    IHurtable* target = other->gameObject()->GetComponent<IHurtable>();
    if (!target) return;
    target->Hurt(_damageValue.Value());
}

void HurtBox3D::Reflect(engine::Reflector& r) { r.Field("_damageValue", _damageValue); }

// Contacts are told to the colliders' own objects, so a box needs a 3D collider beside it.
void HurtBox3D::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!GetComponent<engine::Collider3D>())
        warnings.push_back("has no 3D collider on its object: it never touches anything");
}

}  // namespace QuorvelGameKit
