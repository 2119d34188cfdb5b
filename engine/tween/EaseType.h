#pragma once

#include "engine/reflection/EnumInfo.h"

namespace engine::tween {

// The shape of a tween's progress over its time. The numbers are part of the file formats
// (content may store an ease as its number) and never change; 23 and 30 are retired and stay
// unused.
QUORVEL_ENUM(EaseType, easeInQuad = 0, easeOutQuad = 1, easeInOutQuad = 2, easeInCubic = 3, easeOutCubic = 4,
             easeInOutCubic = 5, easeInQuart = 6, easeOutQuart = 7, easeInOutQuart = 8, easeInQuint = 9,
             easeOutQuint = 10, easeInOutQuint = 11, easeInSine = 12, easeOutSine = 13, easeInOutSine = 14,
             easeInExpo = 15, easeOutExpo = 16, easeInOutExpo = 17, easeInCirc = 18, easeOutCirc = 19,
             easeInOutCirc = 20, linear = 21, spring = 22, easeInBounce = 24, easeOutBounce = 25, easeInOutBounce = 26,
             easeInBack = 27, easeOutBack = 28, easeInOutBack = 29, easeInElastic = 31, easeOutElastic = 32,
             easeInOutElastic = 33, punch = 34);

}  // namespace engine::tween
