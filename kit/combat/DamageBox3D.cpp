#include "kit/combat/DamageBox3D.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider3D.h"
#include "kit/characters/IDamageble.h"

namespace QuorvelGameKit {

void DamageBox3D::OnTriggerEnter(engine::Collider3D* other) {
    IDamageble* target = other->gameObject()->GetComponent<IDamageble>();
    if (!target) return;
    target->Damage(_damageValue.Value());
    _OnHit.InvokeIfSet();
}

void DamageBox3D::Reflect(engine::Reflector& r) {
    r.Field("_damageValue", _damageValue);
    r.Field("_OnHit", _OnHit);
}

// Contacts are told to the colliders' own objects, so a box needs a 3D collider beside it.
void DamageBox3D::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!GetComponent<engine::Collider3D>())
        warnings.push_back("has no 3D collider on its object: it never touches anything");
}

}  // namespace QuorvelGameKit
