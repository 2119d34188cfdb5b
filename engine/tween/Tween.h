#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/TweenKind.h"

namespace engine::tween {

// Tweens of a scene object's transform, each started from an argument table (see TweenArgs and
// docs/tween-navigation.md for the keys). Every operation reads its whole table first: a
// required key that is missing, or a value of the wrong kind, starts nothing, logs one warning
// naming the operation, the object and every fault, and answers false. Keys an operation does
// not read are ignored, so one table may serve several. An object that is missing, destroyed
// or inactive starts nothing either.
//
// Timing keys shared by the timed operations: "time" (seconds, default 1) or "speed" (units per
// second; wins over "time"; for a path, the path's length divided by it), "delay" (seconds,
// default 0), "easetype" (default easeOutExpo), "looptype" (default none), "oncomplete" (a
// method name) and "oncompletetarget" (the object it is called on; default the tweened one).
class Tween {
public:
    Tween() = delete;

    static constexpr float kDefaultTime = 1.0f;
    static constexpr EaseType kDefaultEase = EaseType::easeOutExpo;

    // Alternating keys and values: Tween::Hash("position", target, "time", 2.0f).
    template <typename... Args>
    static TweenArgs Hash(Args&&... keysAndValues) {
        return TweenArgs::Of(std::forward<Args>(keysAndValues)...);
    }

    // To a world "position" (a 3-vector or a transform), or along a "path" (points or
    // transforms, in world space) through a smooth curve that passes every point; "movetopath"
    // (default true) first runs the curve from where the object stands to the path's start,
    // else the object starts at the path's first point. "orienttopath" turns the object to face
    // where it will be "looktime" seconds later (default: the direction it is moving in).
    static bool MoveTo(GameObject* target, const TweenArgs& args);
    static bool MoveTo(GameObject* target, const Vector3& position, float time);
    // By "amount", in "space" World or Self (the object's own axes when the tween begins; the
    // default), with "orienttopath" and "looktime" as MoveTo.
    static bool MoveBy(GameObject* target, const TweenArgs& args);
    static bool MoveBy(GameObject* target, const Vector3& amount, float time);
    // One step of turning towards "looktarget" (a transform, scene object or point), meant to be
    // called every frame: it closes deltaTime / "time" of the remaining turn (default time 1 s;
    // 0 turns at once). With "axis" "x", "y" or "z" only that Euler angle changes.
    static bool LookUpdate(GameObject* target, const TweenArgs& args);
    static bool LookUpdate(GameObject* target, const Vector3& lookTarget, float time);
    // Jitters the world position by up to "amount" on each axis, fading over "time", and ends
    // exactly where the object would be without the shake (movement by others is kept).
    static bool ShakePosition(GameObject* target, const TweenArgs& args);
    static bool ShakePosition(GameObject* target, const Vector3& amount, float time);
    // To a local "scale" (a 3-vector or a transform's local scale).
    static bool ScaleTo(GameObject* target, const TweenArgs& args);
    static bool ScaleTo(GameObject* target, const Vector3& scale, float time);
    // A springy overshoot of the local scale by up to "amount" that rings back to the scale
    // the object had, within "time".
    static bool PunchScale(GameObject* target, const TweenArgs& args);
    static bool PunchScale(GameObject* target, const Vector3& amount, float time);

    // Stops the tweens on the object where they are, without their completion calls.
    static void Stop(GameObject* target);
    static void Stop(GameObject* target, TweenKind kind);
    // Tweens running or waiting on the object.
    static std::size_t Count(const GameObject* target);
};

}  // namespace engine::tween
