#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenKind.h"
#include "engine/tween/TweenPath.h"

namespace engine::tween {

// One running tween, as the tween system holds it: the arguments read from its table, then
// what it took from its object when it began.
struct TweenRecord {
    TweenKind kind = TweenKind::MoveTo;
    Ref<GameObject> target;
    // Given by the tween system when it starts, unique within the system.
    uint64_t id = 0;
    // The frame it was made in: it first advances in the frame after.
    int32_t createdFrame = 0;

    // Timing. With `speed` set (above zero) the duration is worked out when the tween begins.
    float time = 1.0f;
    float speed = 0.0f;
    float delay = 0.0f;
    EaseType ease = EaseType::easeOutExpo;
    LoopType loop = LoopType::none;

    // What it drives: the destination (MoveTo, ScaleTo), the offset (MoveBy) or the amount
    // (ShakePosition, PunchScale).
    Vector3 value;
    bool followsPath = false;
    std::vector<Vector3> pathPoints;
    bool moveToPath = true;
    bool orientToPath = false;
    float lookTime = 0.0f;
    Space space = Space::Self;

    // The method called by name when the tween ends, and the object it is called on.
    std::string onComplete;
    Ref<GameObject> onCompleteTarget;

    // Taken when it begins, after its delay.
    bool begun = false;
    bool stopped = false;
    double elapsed = 0.0;
    float duration = 0.0f;
    Vector3 from;
    Vector3 to;
    TweenPath path;
    // Shake and punch: the position or scale without their offset, and the value last written,
    // so movement by others in between is kept (and taken over by a tween that replaces one).
    bool hasBase = false;
    Vector3 base;
    Vector3 written;
};

}  // namespace engine::tween
