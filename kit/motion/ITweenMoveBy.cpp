/*
 * Translates the component's settings into an argument table and hands it to the tween library,
 * which carries out the move. _MoveByObject reads the references at the moment of the call, so
 * changing them later does not change the table already passed. Nothing here starts the move by
 * itself: both starting and stopping are reflected methods to be called from outside.
 */
#include "kit/motion/ITweenMoveBy.h"

#include "engine/tween/Tween.h"
#include "engine/tween/TweenArgs.h"
#include "kit/motion/MotionChecks.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

using engine::tween::Tween;

void ITweenMoveBy::Reflect(engine::Reflector& r) {
    r.Field("Target", Target);
    r.Field("Amount", Amount);
    r.Field("Orienttopath", Orienttopath);
    r.Field("Looktime", Looktime);
    r.Field("MoveType", MoveType);
    r.Field("Value", Value);
    r.Field("Delay", Delay);
    r.Field("Space", Space);
    r.Field("EaseType", EaseType);
    r.Field("LoopType", LoopType);
    r.Method("_MoveByObject", &ITweenMoveBy::_MoveByObject);
    r.Method("_StopMoveBy", &ITweenMoveBy::_StopMoveBy);
}

void ITweenMoveBy::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!Target) warnings.push_back("Target is not set: nothing moves");
    if (!MotionChecks::Finite(Amount)) warnings.push_back("Amount is not a finite offset");
    MotionChecks::WarnFinite(Looktime, "Looktime", warnings);
    MotionChecks::WarnMoveValue(Value, MoveType, "Value", warnings);
    MotionChecks::WarnDuration(Delay, "Delay", warnings);
}

void ITweenMoveBy::_MoveByObject() {
    engine::GameObject* target = Target.Get();
    // The enumerator's name doubles as the argument key, so renaming a MoveType enumerator changes
    // what the tween is told. A number that matches no enumerator has no name, and the null result
    // stops the start below.
    const std::string* valueKey = engine::EnumInfoOf<QuorvelGameKit::MoveType>().NameOf(static_cast<int>(MoveType));
    if (!target || !valueKey || !ReferenceChecks::CanRead(Looktime) || !ReferenceChecks::CanRead(Value) ||
        !ReferenceChecks::CanRead(Delay))
        return;
    engine::tween::TweenArgs args;
    args.Set("amount", Amount);
    args.Set("orienttopath", Orienttopath);
    args.Set("looktime", Looktime.Value());
    // One field serves both meanings: with MoveType::time a Value of 2 goes in under the key for a
    // duration of 2 s.
    args.Set(*valueKey, Value.Value());
    args.Set("space", Space);
    args.Set("delay", Delay.Value());
    args.Set("looptype", LoopType);
    args.Set("easetype", EaseType);
    Tween::MoveBy(target, args);
}

// Only the object is passed, so this does not single out the move started above.
void ITweenMoveBy::_StopMoveBy() { Tween::Stop(Target.Get()); }

}  // namespace QuorvelGameKit
