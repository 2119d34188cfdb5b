/*
 * Creates 2D surface materials and limits their settings on reading: the fields keep whatever was
 * written, and each Applied getter works out a held copy when called.
 */
#include "engine/physics2d/PhysicsMaterial2D.h"

#include <algorithm>
#include <cmath>

#include "engine/reflection/Reflector.h"

namespace engine {
namespace {

// NaN is tested first because std::clamp would hand it back: both of its comparisons with NaN are
// false.
float HeldTo(float value, float low, float high) { return std::isnan(value) ? 0.0f : std::clamp(value, low, high); }

}  // namespace

PhysicsMaterial2D* PhysicsMaterial2D::Create(std::string_view name, float friction, float bounciness) {
    PhysicsMaterial2D* material = CreateInstance<PhysicsMaterial2D>();
    material->name(name);
    material->friction = friction;
    material->bounciness = bounciness;
    return material;
}

float PhysicsMaterial2D::AppliedFriction() const { return HeldTo(friction, 0.0f, kMaxFriction); }
float PhysicsMaterial2D::AppliedBounciness() const { return HeldTo(bounciness, 0.0f, 1.0f); }

void PhysicsMaterial2D::Reflect(Reflector& r) {
    r.Field("friction", friction);
    r.Field("bounciness", bounciness);
}

}  // namespace engine
