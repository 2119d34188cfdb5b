/*
 * Feeds the tween library one look step per frame instead of starting a tween that runs by itself.
 * The visibility callbacks keep IsVisible up to date, and _LookUpdateObject reads it as a gate
 * before it checks the settings and builds the argument table. The same step can be asked for by
 * name through the reflected method, and it passes the same checks.
 */
#include "kit/motion/ITweenLookUpdate.h"

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenArgs.h"
#include "kit/motion/MotionChecks.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

using engine::tween::Tween;

void ITweenLookUpdate::Reflect(engine::Reflector& r) {
    r.Field("Target", Target);
    r.Field("LookTarget", LookTarget);
    r.Field("Axis", Axis);
    r.Field("Time", Time);
    r.Field("LookOutsideTheCamera", LookOutsideTheCamera);
    r.Field("IsVisible", IsVisible);
    r.Method("_LookUpdateObject", &ITweenLookUpdate::_LookUpdateObject);
}

void ITweenLookUpdate::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!Target) warnings.push_back("Target is not set: nothing turns");
    ReferenceChecks::Warn(LookTarget, "LookTarget", true, warnings);
    if (!IsAxis(Axis)) warnings.push_back(fmt::format("Axis must be \"x\", \"y\", \"z\" or empty, not '{}'", Axis));
    MotionChecks::WarnDuration(Time, "Time", warnings);
}

// Shared by CollectWarnings and the step itself, so an axis that is warned about is also one that
// makes no step. Equality is left to the tween library's key matching, and the empty string is
// accepted separately.
bool ITweenLookUpdate::IsAxis(const std::string& axis) {
    return axis.empty() || engine::tween::TweenArgs::KeysMatch(axis, "x") ||
           engine::tween::TweenArgs::KeysMatch(axis, "y") || engine::tween::TweenArgs::KeysMatch(axis, "z");
}

void ITweenLookUpdate::Update() { _LookUpdateObject(); }

void ITweenLookUpdate::OnBecameVisible() { IsVisible = true; }

void ITweenLookUpdate::OnBecameInvisible() { IsVisible = false; }

void ITweenLookUpdate::_LookUpdateObject() {
    // IsVisible starts out false, so without LookOutsideTheCamera nothing turns until
    // OnBecameVisible has come, unless a stored value set the flag.
    if (!(LookOutsideTheCamera || IsVisible)) return;
    engine::GameObject* target = Target.Get();
    if (!target || !ReferenceChecks::CanRead(LookTarget) || !ReferenceChecks::CanRead(Time) || !IsAxis(Axis)) return;
    // CanRead has to pass before Value is asked for, and a readable reference can still hold no
    // object, hence the second test below.
    const engine::GameObject* lookAt = LookTarget.Value().Get();
    if (!lookAt) return;
    const float time = Time.Value();
    if (!MotionChecks::Finite(time)) return;
    Tween::LookUpdate(target,
                      engine::tween::TweenArgs{{"looktarget", lookAt->transform()}, {"axis", Axis}, {"time", time}});
}

}  // namespace QuorvelGameKit
