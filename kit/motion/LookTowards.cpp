#include "kit/motion/LookTowards.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/motion/MoverSupport.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void LookTowards::OnEnable() { complete = false; }

// A target straight above or below gives no horizontal direction: there is nothing to turn to,
// and the looker counts as facing it (Vector3::Angle reads 0 for a vector without length).
void LookTowards::Update() {
    if (complete) return;
    engine::GameObject* turnedObject = MoverSupport::Object(Object);
    engine::GameObject* target = turnedObject ? MoverSupport::Object(Target) : nullptr;
    if (!target || !MoverSupport::CanRead(Speed)) return;
    engine::Transform& turned = *turnedObject->transform();
    const engine::Vector3 from = turned.position();
    const engine::Vector3 to = target->transform()->position();
    const engine::Vector3 direction(to.x - from.x, 0.0f, to.z - from.z);
    MoverSupport::TurnTowards(turned, direction, engine::Vector3::up(), Speed.Value() * engine::Time::deltaTime());
    if (engine::Vector3::Angle(direction, turned.forward()) < kFacingDegrees) {
        OnFinish.InvokeIfSet();
        complete = true;
    }
}

void LookTowards::Reflect(engine::Reflector& r) {
    r.Field("Object", Object);
    r.Field("Target", Target);
    r.Field("Speed", Speed);
    r.Field("OnFinish", OnFinish);
    r.Field("complete", complete);
}

void LookTowards::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(Object, "Object", true, warnings);
    ReferenceChecks::Warn(Target, "Target", true, warnings);
    ReferenceChecks::Warn(Speed, "Speed", warnings);
}

}  // namespace QuorvelGameKit
