/*
 * Maps each tween kind to a fixed string spelled like its enumerator; a value outside the
 * enumeration falls past the switch and yields "tween".
 */
#include "engine/tween/TweenKind.h"

namespace engine::tween {

const char* TweenKindName(TweenKind kind) {
    switch (kind) {
        case TweenKind::MoveTo:
            return "MoveTo";
        case TweenKind::MoveBy:
            return "MoveBy";
        case TweenKind::ShakePosition:
            return "ShakePosition";
        case TweenKind::ScaleTo:
            return "ScaleTo";
        case TweenKind::PunchScale:
            return "PunchScale";
    }
    return "tween";
}

}  // namespace engine::tween
