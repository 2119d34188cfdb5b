/*
 * Passes a 2D body's motion to and from its Box2D body while body_ is set, and otherwise falls
 * back on pending values or the transform. Enabling registers the component with the current
 * world's Physics2DWorld; disabling and destruction both leave through physics_, so they reach the
 * world that holds the body even if another is current by then. Angles are degrees for callers and
 * radians in Box2D.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/reflection/Reflector.h"

namespace engine {

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

// Before the body exists the value is only stored, and the getter reads it back from the same
// field.
void Rigidbody2D::velocity(const Vector2& value) {
    if (!body_) {
        pendingVelocity_ = value;
        return;
    }
    body_->SetLinearVelocity(b2Vec2(value.x, value.y));
}

float Rigidbody2D::angularVelocity() const {
    // Only the Box2D value is converted, since the pending one is already in degrees: pi radians
    // per second reads as 180.
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::angularVelocity(float degreesPerSecond) {
    if (!body_) {
        pendingAngularVelocity_ = degreesPerSecond;
        return;
    }
    body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    // Unlike a velocity, a force given before the body exists is dropped, not kept for later.
    if (!body_) return;
    const b2Vec2 f(force.x, force.y);
    // The true flag wakes a sleeping body, which would otherwise ignore the push. An impulse of 6
    // on a mass of 2 adds 3 to the speed at once.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(f, true);
    else
        body_->ApplyForceToCenter(f, true);
}

// Only records the request, so position() does not change here, and a second call before the move
// is carried out replaces the first target.
void Rigidbody2D::MovePosition(const Vector2& target) {
    hasMove_ = true;
    moveTarget_ = target;
}

Vector2 Rigidbody2D::position() const {
    if (!body_) {
        const Vector3 p = transform()->position();
        return {p.x, p.y};
    }
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_) return Physics2DWorld::AngleOf(transform()->rotation()) * Mathf::Rad2Deg;
    return body_->GetAngle() * Mathf::Rad2Deg;
}

// A component without a body counts as not awake.
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::DropThrough() {
    if (physics_) physics_->DropThrough(*this);
}

void Rigidbody2D::Reflect(Reflector& r) {
    r.Field("bodyType", bodyType);
    r.Field("mass", mass);
    r.Field("gravityScale", gravityScale);
    r.Field("drag", drag);
    r.Field("angularDrag", angularDrag);
    r.Field("freezeRotation", freezeRotation);
    r.Method("DropThrough", &Rigidbody2D::DropThrough);
}

void Rigidbody2D::OnEnable() { World::Current().GetOrAddSystem<Physics2DWorld>().AddBody(*this); }

void Rigidbody2D::OnDisable() {
    if (physics_) physics_->RemoveBody(*this);
}

Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->RemoveBody(*this);
}

}  // namespace engine
