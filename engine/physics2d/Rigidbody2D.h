#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PushedPose.h"
#include "engine/reflection/EnumInfo.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics2DWorld;
class Reflector;

QUORVEL_ENUM(RigidbodyType2D, Dynamic = 0, Kinematic = 1, Static = 2);
enum class ForceMode2D { Force = 0, Impulse = 1 };

// A 2D body simulated while its object is active; the colliders at and below its object (up to
// the next Rigidbody2D) move with it. The settings below may be changed at any time and apply
// from the next physics step. Velocities, forces and moves act at once.
class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float drag = 0.0f;  // linear damping
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    Vector2 velocity() const;
    void velocity(const Vector2& value);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void angularVelocity(float degreesPerSecond);

    // Force: applied over the next step. Impulse: changes the velocity at once by impulse / mass.
    // Only dynamic bodies respond.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `target` during the next step, sweeping through what lies between for
    // dynamic and kinematic bodies; the velocity is the same afterwards as before. A move longer
    // than the solver sweeps in one step (about 1.8 units) places the body at the target.
    void MovePosition(const Vector2& target);

    Vector2 position() const;
    // Degrees, counter-clockwise.
    float rotation() const;
    bool IsAwake() const;
    void WakeUp();

    // The one-way colliders this body's colliders touch now let it through until it no longer
    // touches them; then they are solid from above again. Touching none, it changes nothing.
    void DropThrough();

    void Reflect(Reflector& r);

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody2D() override;

private:
    friend class Physics2DWorld;

    struct AppliedSettings {
        RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
        float mass = 0.0f;
        float gravityScale = 0.0f;
        float drag = 0.0f;
        float angularDrag = 0.0f;
        bool freezeRotation = false;
    };

    Physics2DWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    AppliedSettings applied_;
    // What a body that does not exist yet starts with.
    Vector2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.0f;
    bool hasMove_ = false;
    Vector2 moveTarget_;
    Vector2 moveRestoreVelocity_;
    PushedPose pushed_;
    float syncedAngle_ = 0.0f;  // radians, the body's angle when last pushed or pulled
    Vector2 stepVelocity_;      // as the last step began, for the solid moments' relative velocity
};

}  // namespace engine
