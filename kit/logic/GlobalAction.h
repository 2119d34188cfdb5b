#pragma once

#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace QuorvelGameKit {

// Helpers for code; not a component.
class GlobalAction {
public:
    // Among the clips of the state layer 0 of `_animator` is in now, in the animator's order,
    // the first whose name is exactly `_name`; none when no clip matches, and when the animator
    // is missing or has no layer.
    static engine::Ref<engine::AnimationClip> GetAnimationClipFromAnimator(std::string_view _name,
                                                                           const engine::Animator* _animator);
};

}  // namespace QuorvelGameKit
