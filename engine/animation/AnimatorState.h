#pragma once

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

class Reflector;

// A named state of an animator layer: the clip it plays and how fast. A state without a clip
// runs for one second, without markers.
struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1.0f;  // multiplies the animator's speed; negative plays backwards

    void Reflect(Reflector& r);
};

}  // namespace engine
