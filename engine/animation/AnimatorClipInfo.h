#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

// A clip a layer plays and its share of the layer: 1 outside a cross-fade; during one, the
// fading-out state's clip has 1 - w and the fading-in state's w, with w the part of the
// transition done.
struct AnimatorClipInfo {
    Ref<AnimationClip> clip;
    float weight = 0.0f;
};

}  // namespace engine
