#include "kit/combat/DamageBox2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "kit/characters/IDamageble.h"

namespace QuorvelGameKit {

void DamageBox2D::OnTriggerEnter2D(engine::Collider2D* other) {
    IDamageble* target = other->gameObject()->GetComponent<IDamageble>();
    if (!target) return;
    target->Damage(_damageValue.Value());
    _OnHit.InvokeIfSet();
}

void DamageBox2D::Reflect(engine::Reflector& r) {
    r.Field("_damageValue", _damageValue);
    r.Field("_OnHit", _OnHit);
}

// Contacts are told to the colliders' own objects, so a box needs a 2D collider beside it.
void DamageBox2D::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!GetComponent<engine::Collider2D>())
        warnings.push_back("has no 2D collider on its object: it never touches anything");
}

}  // namespace QuorvelGameKit
