/*
 * Ties a collider's running time to the current world's Physics2DWorld: enabling registers it,
 * disabling takes it out, and physics_ is set only in between.
 */
#include "engine/physics2d/Collider2D.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/reflection/Reflector.h"

namespace engine {

void Collider2D::isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    // ApplyTrigger reads the flag from the collider, so it is stored first. A collider that is not
    // running just keeps it until its fixtures are made.
    if (physics_) physics_->ApplyTrigger(*this);
}

void Collider2D::Reflect(Reflector& r) {
    r.Field("isTrigger", isTrigger_);
    r.Field("offset", offset);
    r.Field("sharedMaterial", sharedMaterial);
    r.Field("oneWay", oneWay);
}

void Collider2D::CollectWarnings(std::vector<std::string>& warnings) const {
    const PhysicsMaterial2D* material = sharedMaterial.Get();
    if (!material) return;
    // The range test is negated so that a NaN, which fails both comparisons, is reported too.
    if (!(material->friction >= 0.0f && material->friction <= PhysicsMaterial2D::kMaxFriction))
        warnings.push_back(fmt::format("sharedMaterial '{}': friction {} must lie in [0, {:.0f}]", material->name(),
                                       material->friction, PhysicsMaterial2D::kMaxFriction));
    if (!(material->bounciness >= 0.0f && material->bounciness <= 1.0f))
        warnings.push_back(fmt::format("sharedMaterial '{}': bounciness {} must lie in [0, 1]", material->name(),
                                       material->bounciness));
}

void Collider2D::OnEnable() { World::Current().GetOrAddSystem<Physics2DWorld>().AddCollider(*this); }

void Collider2D::OnDisable() {
    if (physics_) physics_->RemoveCollider(*this);
}

// Fixtures hold a plain pointer to the collider, so one still registered must leave the simulation
// here.
Collider2D::~Collider2D() {
    if (physics_) physics_->ForgetCollider(*this);
}

}  // namespace engine
