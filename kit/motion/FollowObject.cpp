/*
 * Eases one object towards another by closing part of the remaining gap each frame. Update
 * resolves both objects and Smooth anew each time, so a reference that changes takes effect in the
 * next frame. Because the step is a share of what is left, the follower slows as it nears the
 * goal.
 */
#include "kit/motion/FollowObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "kit/motion/MoverSupport.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

// A whole step is taken as the target's own position: p + (t - p) need not give t back in floats.
void FollowObject::Update() {
    engine::GameObject* follower = MoverSupport::Object(Object);
    engine::GameObject* target = follower ? MoverSupport::Object(TargetObject) : nullptr;
    if (!target || !MoverSupport::CanRead(Smooth)) return;
    engine::Transform* at = follower->transform();
    const engine::Vector3 goal = target->transform()->position();
    // Smooth 5 with a frame of 0.02 s gives 0.1, so a gap of 10 shrinks to 9. The clamp keeps a
    // long frame from overshooting the goal and a negative Smooth from moving the follower away.
    const float fraction = engine::Mathf::Clamp(Smooth.Value() * engine::Time::deltaTime(), 0.0f, 1.0f);
    at->position(fraction >= 1.0f ? goal : engine::Vector3::LerpUnclamped(at->position(), goal, fraction));
}

void FollowObject::Reflect(engine::Reflector& r) {
    r.Field("Object", Object);
    r.Field("TargetObject", TargetObject);
    r.Field("Smooth", Smooth);
}

void FollowObject::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(Object, "Object", true, warnings);
    ReferenceChecks::Warn(TargetObject, "TargetObject", true, warnings);
    ReferenceChecks::Warn(Smooth, "Smooth", warnings);
}

}  // namespace QuorvelGameKit
