/*
 * Steps Object towards Target each frame until they are close, then raises OnFinish and idles. The
 * complete flag links the callbacks: OnEnable clears it, arrival in Update sets it, and a target
 * that moves away afterwards is not followed until the next activation.
 */
#include "kit/motion/MoveTowards.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/motion/MoverSupport.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void MoveTowards::OnEnable() { complete = false; }

// The arrival test compares squared distances: no square root per frame.
void MoveTowards::Update() {
    if (complete) return;
    engine::GameObject* moved = MoverSupport::Object(Object);
    engine::GameObject* target = moved ? MoverSupport::Object(Target) : nullptr;
    if (!target || !MoverSupport::CanRead(Speed)) return;
    engine::Transform* at = moved->transform();
    const engine::Vector3 goal = target->transform()->position();
    const engine::Vector3 now =
        engine::Vector3::MoveTowards(at->position(), goal, Speed.Value() * engine::Time::deltaTime());
    at->position(now);
    // Tests the position just written, so arrival is told in the frame of the step itself: 0.05
    // short of the goal gives 0.0025, below 0.01.
    if ((goal - now).sqrMagnitude() < kArrivalDistance * kArrivalDistance) {
        OnFinish.InvokeIfSet();
        complete = true;
    }
}

void MoveTowards::Reflect(engine::Reflector& r) {
    r.Field("Object", Object);
    r.Field("Target", Target);
    r.Field("Speed", Speed);
    r.Field("OnFinish", OnFinish);
    r.Field("complete", complete);
}

void MoveTowards::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(Object, "Object", true, warnings);
    ReferenceChecks::Warn(Target, "Target", true, warnings);
    ReferenceChecks::Warn(Speed, "Speed", warnings);
}

}  // namespace QuorvelGameKit
