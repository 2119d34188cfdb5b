#include "kit/motion/FollowObject2DVelocity.h"

#include "engine/core/Transform.h"
#include "kit/motion/MoverSupport.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

// The direction is taken in 3D from the body's 2D position (z = 0) to the target's full position,
// so a target off the 2D plane slows the body in that plane. Within 1e-5 of the target the
// direction is zero and the body stops.
void FollowObject2DVelocity::FixedUpdate() {
    engine::Rigidbody2D* body = Rb.Get();
    engine::GameObject* target = body ? MoverSupport::Object(TargetObject) : nullptr;
    if (!target || !MoverSupport::CanRead(Speed)) return;
    const engine::Vector3 direction =
        (target->transform()->position() - engine::Vector3(body->position())).normalized();
    const float speed = Speed.Value();
    body->velocity(engine::Vector2(direction.x * speed, direction.y * speed));
}

void FollowObject2DVelocity::OnDisable() {
    if (engine::Rigidbody2D* body = Rb.Get()) body->velocity(engine::Vector2(0.0f, 0.0f));
}

void FollowObject2DVelocity::Reflect(engine::Reflector& r) {
    r.Field("Rb", Rb);
    r.Field("TargetObject", TargetObject);
    r.Field("Speed", Speed);
}

void FollowObject2DVelocity::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!Rb) warnings.push_back("Rb names no 2D rigid body: nothing moves");
    ReferenceChecks::Warn(TargetObject, "TargetObject", true, warnings);
    ReferenceChecks::Warn(Speed, "Speed", warnings);
}

}  // namespace QuorvelGameKit
