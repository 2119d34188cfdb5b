#include "engine/physics2d/Collider2D.h"

#include "engine/core/World.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/reflection/Reflector.h"

namespace engine {

void Collider2D::isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (physics_) physics_->ApplyTrigger(*this);
}

void Collider2D::Reflect(Reflector& r) {
    r.Field("isTrigger", isTrigger_);
    r.Field("offset", offset);
}

void Collider2D::OnEnable() { World::Current().GetOrAddSystem<Physics2DWorld>().AddCollider(*this); }

void Collider2D::OnDisable() {
    if (physics_) physics_->RemoveCollider(*this);
}

Collider2D::~Collider2D() {
    if (physics_) physics_->ForgetCollider(*this);
}

}  // namespace engine
