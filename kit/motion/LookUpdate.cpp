/*
 * Makes one look step per frame: a visibility gate, then the reads of the references, then a turn
 * limited by SmoothTime times the frame's length. The two visibility callbacks only store a flag,
 * which the gate reads at the next step. The step is reflected as a method too, and a call outside
 * Update turns Object by a further frame's share.
 */
#include "kit/motion/LookUpdate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Renderer.h"
#include "kit/motion/MoverSupport.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void LookUpdate::Update() { _LookUpdateObject(); }

void LookUpdate::OnBecameVisible() { IsVisible = true; }

void LookUpdate::OnBecameInvisible() { IsVisible = false; }

// A target standing exactly where Object stands gives no direction: nothing turns.
void LookUpdate::_LookUpdateObject() {
    if (!LookOutsideTheCamera && !IsVisible) return;
    engine::GameObject* turnedObject = Object.Get();
    // Target is resolved only when Object is live, so the single null test below covers both.
    engine::GameObject* target = turnedObject ? MoverSupport::Object(Target) : nullptr;
    if (!target || !MoverSupport::CanRead(SmoothTime)) return;
    engine::Transform& turned = *turnedObject->transform();
    const engine::Vector3 direction = target->transform()->position() - turned.position();
    // The up is this component's, not the turned object's. At 90 degrees per second, a 0.02 second
    // frame turns Object by at most 1.8 degrees.
    MoverSupport::TurnTowards(turned, direction, transform()->up(), SmoothTime.Value() * engine::Time::deltaTime());
}

void LookUpdate::Reflect(engine::Reflector& r) {
    r.Field("Object", Object);
    r.Field("Target", Target);
    r.Field("SmoothTime", SmoothTime);
    r.Field("LookOutsideTheCamera", LookOutsideTheCamera);
    r.Field("IsVisible", IsVisible);
    r.Method("_LookUpdateObject", &LookUpdate::_LookUpdateObject);
}

// Visibility is told to the components of the renderer's own object, so without a renderer there
// IsVisible never turns true.
void LookUpdate::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!Object) warnings.push_back("Object is not set: nothing turns");
    ReferenceChecks::Warn(Target, "Target", true, warnings);
    ReferenceChecks::Warn(SmoothTime, "SmoothTime", warnings);
    if (!LookOutsideTheCamera && !GetComponent<engine::Renderer>())
        warnings.push_back(
            "LookOutsideTheCamera is off and the object has no renderer: it is never visible, so it never turns");
}

}  // namespace QuorvelGameKit
