#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/ForceMode.h"
#include "engine/physics3d/RigidbodyConstraints.h"

namespace engine {

class Physics3DWorld;
class Reflector;
struct BodyProxy3D;

// A 3D rigid body made of the colliders on its object and below it. The physics world moves
// the object: after each step the object's world position and rotation are the body's. Moving
// the transform by code teleports the body before the next step; on a kinematic body that
// motion pushes what it meets.
//
// Settings are plain fields, applied before the next step. Velocity writes, impulses and
// velocity changes act at once (they wake a sleeping body), so a read right after a write sees
// the new velocity; frozen axes stay at zero.
class Rigidbody3D : public Component {
public:
    float mass = 1.0f;
    // Linear and angular damping per second: each step scales the velocity by 1 / (1 + drag * step).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector3 velocity() const;
    void velocity(const Vector3& value);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void angularVelocity(const Vector3& value);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The body's world pose; writing it teleports the body (and its object) at once.
    Vector3 position() const;
    void position(const Vector3& value);
    Quaternion rotation() const;
    void rotation(const Quaternion& value);
    // Moves the body to the pose at the next step: a kinematic body sweeps there, pushing what is
    // in the way; a dynamic one is placed there.
    void MovePosition(const Vector3& value);
    void MoveRotation(const Quaternion& value);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void Reflect(Reflector& r);

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody3D() override;

private:
    friend class Physics3DWorld;
    Physics3DWorld* world_ = nullptr;
    BodyProxy3D* proxy_ = nullptr;   // while in the world
    BodyProxy3D* parked_ = nullptr;  // while stopped: kept by world_ for the next start
    // Kept while the body is out of the world (its object inactive), and given to it on entry.
    Vector3 velocity_ = Vector3::zero();
    Vector3 angularVelocity_ = Vector3::zero();
};

}  // namespace engine
