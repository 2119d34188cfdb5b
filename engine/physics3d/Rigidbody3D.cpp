/*
 * Gives one interface to a rigid body whether or not it has a live Bullet body. While proxy_ is
 * set, reads and writes go to that body; without it, velocities rest in the component's own fields
 * and the pose is the transform's. Forces and torques are not stored, so they need the live body.
 * OnEnable joins the current world, and world_ then stays set so that later calls can find the
 * records kept there.
 */
#include "engine/physics3d/Rigidbody3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics3d/Physics3DRecords.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/reflection/Reflector.h"

namespace engine {
namespace {

// Scales each axis by the body's factor: (3, 4, 5) with factor (1, 0, 1) gives (3, 0, 5). Bullet's
// velocity setters do not apply the factors themselves, so a frozen axis would otherwise start
// moving.
Vector3 Masked(const Vector3& value, const btVector3& factor) {
    return Vector3(value.x * factor.x(), value.y * factor.y(), value.z * factor.z());
}

}  // namespace

Vector3 Rigidbody3D::velocity() const { return proxy_ ? FromBullet(proxy_->body->getLinearVelocity()) : velocity_; }

void Rigidbody3D::velocity(const Vector3& value) {
    if (!proxy_) {
        // Stored unmasked, as there is no body yet to ask for its factors.
        velocity_ = value;
        return;
    }
    btRigidBody& body = *proxy_->body;
    // A sleeping body ignores velocity writes until it is woken.
    body.activate(true);
    body.setLinearVelocity(ToBullet(Masked(value, body.getLinearFactor())));
}

Vector3 Rigidbody3D::angularVelocity() const {
    return proxy_ ? FromBullet(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody3D::angularVelocity(const Vector3& value) {
    if (!proxy_) {
        angularVelocity_ = value;
        return;
    }
    btRigidBody& body = *proxy_->body;
    body.activate(true);
    body.setAngularVelocity(ToBullet(Masked(value, body.getAngularFactor())));
}

void Rigidbody3D::AddForce(const Vector3& force, ForceMode mode) {
    // Without a live body the push is lost, not saved for later as a velocity would be.
    if (!proxy_ || isKinematic) return;
    btRigidBody& body = *proxy_->body;
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            // Bullet adds this to the force it integrates at the next step, so velocity() does not
            // show it yet; the impulse and velocity cases below show at once.
            body.applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass: at mass 2 the inverse is 0.5,
            // so an acceleration of 3 becomes a force of 6.
            body.applyCentralForce(ToBullet(force) / body.getInvMass());
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            // Mass plays no part here, and the factor is applied by hand because the setter skips
            // it.
            body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force) * body.getLinearFactor());
            break;
    }
}

void Rigidbody3D::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!proxy_ || isKinematic) return;
    btRigidBody& body = *proxy_->body;
    body.activate(true);
    const btVector3 value = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(value);
            break;
        case ForceMode::Acceleration:
            // The torque that gives this angular acceleration about the body's current axes.
            body.applyTorque(body.getInvInertiaTensorWorld().inverse() * value);
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + value * body.getAngularFactor());
            break;
    }
}

Vector3 Rigidbody3D::position() const {
    return proxy_ ? FromBullet(proxy_->body->getWorldTransform().getOrigin()) : transform()->position();
}

void Rigidbody3D::position(const Vector3& value) {
    transform()->position(value);
    if (!proxy_) return;
    // Records the position the transform now reports, not the requested value. The body gets the
    // value itself, with the rotation it already has.
    proxy_->pushed.position = transform()->position();
    world_->impl_->Teleport(*proxy_, value, rotation());
}

Quaternion Rigidbody3D::rotation() const {
    return proxy_ ? FromBullet(proxy_->body->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody3D::rotation(const Quaternion& value) {
    transform()->rotation(value);
    if (!proxy_) return;
    proxy_->pushed.rotation = transform()->rotation();
    world_->impl_->Teleport(*proxy_, position(), value.normalized());
}

void Rigidbody3D::MovePosition(const Vector3& value) {
    if (!proxy_) {
        transform()->position(value);
        return;
    }
    // Only leaves a request, so position() still gives the old place; a second call before the
    // request is used replaces the first target. Rotation has its own flag, so either can be asked
    // for alone.
    proxy_->hasMovePosition = true;
    proxy_->movePosition = value;
}

void Rigidbody3D::MoveRotation(const Quaternion& value) {
    if (!proxy_) {
        transform()->rotation(value);
        return;
    }
    proxy_->hasMoveRotation = true;
    proxy_->moveRotation = value.normalized();
}

bool Rigidbody3D::IsSleeping() const { return proxy_ && proxy_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody3D::WakeUp() {
    if (proxy_) proxy_->body->activate(true);
}

void Rigidbody3D::Sleep() {
    if (!proxy_ || isKinematic) return;
    btRigidBody& body = *proxy_->body;
    // Writes to Bullet directly, since the velocity setters would wake the body. Zeroing first
    // keeps it from resuming its old motion when woken.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody3D::Reflect(Reflector& r) {
    r.Field("mass", mass);
    r.Field("drag", drag);
    r.Field("angularDrag", angularDrag);
    r.Field("useGravity", useGravity);
    r.Field("isKinematic", isKinematic);
    r.Field("constraints", constraints);
}

void Rigidbody3D::OnEnable() {
    Physics3DWorld& world = World::Current().GetOrAddSystem<Physics3DWorld>();
    // A parked record belongs to the world that kept it. It must be dropped before world_ is
    // overwritten, as that pointer is the way back to its keeper.
    if (parked_ && world_ != &world) world_->impl_->DropParked(*this);
    world_ = &world;
    world_->Register(*this);
}

void Rigidbody3D::OnDisable() {
    if (world_) world_->Unregister(*this);
}

// A null world_ means the component was not enabled, so there is nothing to release. Otherwise
// both the live and the parked record must go, as they are tied to this object.
Rigidbody3D::~Rigidbody3D() {
    if (!world_) return;
    world_->impl_->RemoveBody(*this, false);
    world_->impl_->DropParked(*this);
}

}  // namespace engine
