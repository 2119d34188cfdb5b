/*
 * Builds a move-to request from one of three sources, a point, the component's own list or a
 * shared Path, and passes it to the tween library. Start and the reflected _MoveToObject go
 * through the same code, so both obey the same checks. The end of the move comes back by name: the
 * table carries "_onComplete" and this object, and that method raises the event. CollectWarnings
 * checks the same settings separately and does not influence whether a move starts.
 */
#include "kit/motion/ITweenMoveTo.h"

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenArgs.h"
#include "kit/motion/MotionChecks.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

using engine::tween::Tween;

void ITweenMoveTo::Reflect(engine::Reflector& r) {
    r.Field("Target", Target);
    r.Field("PathType", PathType);
    r.Field("Position", Position);
    r.Field("LocalPath", LocalPath);
    r.Field("GlobalPath", GlobalPath);
    r.Field("ClosePath", ClosePath);
    r.Field("ShowWaypoints", ShowWaypoints);
    r.Field("MoveToPath", MoveToPath);
    r.Field("Orienttopath", Orienttopath);
    r.Field("Looktime", Looktime);
    r.Field("MoveType", MoveType);
    r.Field("Value", Value);
    r.Field("Delay", Delay);
    r.Field("LoopType", LoopType);
    r.Field("EaseType", EaseType);
    r.Field("OnComplete", OnComplete);
    r.Method("_MoveToObject", &ITweenMoveTo::_MoveToObject);
    r.Method("_StopToMove", &ITweenMoveTo::_StopToMove);
    r.Method("_StoreCurrentPosition", &ITweenMoveTo::_StoreCurrentPosition);
    r.Method("_onComplete", &ITweenMoveTo::_onComplete);
}

namespace {

// Reports the count and each bad point separately, with its index: a LocalPath of a single NaN
// point yields two messages, one for holding 1 point and one for LocalPath[0].
void WarnPoints(const std::vector<engine::Vector3>& points, std::string_view name, std::vector<std::string>& warnings) {
    if (points.size() < 2)
        warnings.push_back(fmt::format("{} holds {} point(s): a path needs at least 2", name, points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!MotionChecks::Finite(points[i])) warnings.push_back(fmt::format("{}[{}] is not a finite point", name, i));
}

}  // namespace

void ITweenMoveTo::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!Target) warnings.push_back("Target is not set: nothing moves");
    // Only the source that PathType selects is checked, so leftovers in the unused ones raise no
    // warning.
    switch (PathType) {
        case pathTypes::position:
            if (!MotionChecks::Finite(Position)) warnings.push_back("Position is not a finite point");
            break;
        case pathTypes::localPath:
            WarnPoints(LocalPath, "LocalPath", warnings);
            break;
        case pathTypes::globlePath:
            if (const Path* path = GlobalPath.Get())
                WarnPoints(path->Points, "GlobalPath.Points", warnings);
            else
                warnings.push_back("GlobalPath is not set: a globlePath move starts nothing");
            break;
    }
    MotionChecks::WarnFinite(Looktime, "Looktime", warnings);
    MotionChecks::WarnMoveValue(Value, MoveType, "Value", warnings);
    MotionChecks::WarnDuration(Delay, "Delay", warnings);
}

void ITweenMoveTo::Start() { _MoveToObject(); }

// The table's keys go in in a fixed order; the tween itself refuses (with one warning) values
// it cannot use, such as a speed of 0 or a NaN.
void ITweenMoveTo::_MoveToObject() {
    engine::GameObject* target = Target.Get();
    // The name of the enumerator is the key under which Value is stored below; a number outside
    // the enum has none, and then no move starts.
    const std::string* valueKey = engine::EnumInfoOf<QuorvelGameKit::MoveType>().NameOf(static_cast<int>(MoveType));
    if (!target || !valueKey || !ReferenceChecks::CanRead(Value) || !ReferenceChecks::CanRead(Looktime) ||
        !ReferenceChecks::CanRead(Delay))
        return;
    // Filled locally and handed over only at the end, so the early returns in the switch leave no
    // half-built request behind.
    engine::tween::TweenArgs args;
    switch (PathType) {
        case pathTypes::position:
            args.Set("position", Position);
            break;
        case pathTypes::localPath:
            args.Set("path", LocalPath);
            break;
        case pathTypes::globlePath: {
            const Path* path = GlobalPath.Get();
            // An unset or vanished Path ends the call here, before its points are read.
            if (!path) return;
            args.Set("path", path->Points);
            break;
        }
        default:
            // PathType can hold a number that names no enumerator; without this return the table
            // would go out with no destination.
            return;
    }
    args.Set(*valueKey, Value.Value());
    args.Set("movetopath", MoveToPath);
    args.Set("orienttopath", Orienttopath);
    args.Set("looktime", Looktime.Value());
    args.Set("delay", Delay.Value());
    args.Set("looptype", LoopType);
    args.Set("easetype", EaseType);
    // This string must stay equal to the name registered in Reflect, since the tween finds the
    // method by name; renaming only one of them would cut off OnComplete.
    args.Set("oncomplete", "_onComplete");
    // The callback lives on this component's object, which may differ from Target, so the receiver
    // is named explicitly.
    args.Set("oncompletetarget", gameObject());
    Tween::MoveTo(target, args);
}

void ITweenMoveTo::_StopToMove() { Tween::Stop(Target.Get()); }

// Takes the position of the object this component sits on, not of Target, and overwrites the
// destination used when PathType is position. A move already started keeps the table it was given.
void ITweenMoveTo::_StoreCurrentPosition() { Position = transform()->position(); }

void ITweenMoveTo::_onComplete() { OnComplete.InvokeIfSet(); }

}  // namespace QuorvelGameKit
