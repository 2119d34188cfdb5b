/*
 * Starts a shake on a target object from settings read at the moment of the call; the tween
 * library then runs it, and no handle is kept here to stop it.
 */
#include "kit/motion/iTweenShakePosition.h"

#include <initializer_list>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "kit/motion/MotionChecks.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

using engine::tween::Tween;

void iTweenShakePosition::Reflect(engine::Reflector& r) {
    r.Field("Target", Target);
    r.Field("X", X);
    r.Field("Y", Y);
    r.Field("Z", Z);
    r.Field("Time", Time);
    r.Method("_ShakeObject", &iTweenShakePosition::_ShakeObject);
}

void iTweenShakePosition::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!Target) warnings.push_back("Target is not set: nothing shakes");
    MotionChecks::WarnFinite(X, "X", warnings);
    MotionChecks::WarnFinite(Y, "Y", warnings);
    MotionChecks::WarnFinite(Z, "Z", warnings);
    MotionChecks::WarnDuration(Time, "Time", warnings);
}

void iTweenShakePosition::_ShakeObject() {
    engine::GameObject* target = Target.Get();
    if (!target) return;
    // All four settings are checked before the first is used, so a single unreadable one, even
    // Time, means no shake at all and not one along fewer axes.
    for (const FloatReference* setting : {&X, &Y, &Z, &Time})
        if (!ReferenceChecks::CanRead(*setting)) return;
    Tween::ShakePosition(target, engine::Vector3(X.Value(), Y.Value(), Z.Value()), Time.Value());
}

}  // namespace QuorvelGameKit
