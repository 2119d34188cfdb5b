#pragma once

#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

// What a layer plays at the moment it was asked: a value, not a live view. An info for "no
// state" (no controller, no transition) matches no name and holds zeros.
class AnimatorStateInfo {
public:
    // Whole part: completed passes of the clip; fraction: the position in the current pass. A
    // state that does not loop keeps counting past 1 while its clip holds its last frame.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass at speed 1
    float speed = 0.0f;   // the state's own speed
    bool loop = false;

    // Exact, case-sensitive comparison with the state's name.
    bool IsName(std::string_view name) const;
    // Empty for "no state".
    std::string_view name() const;

private:
    friend class Animator;

    Ref<AnimatorController> controller_;
    int layer_ = -1;
    int state_ = -1;
};

}  // namespace engine
