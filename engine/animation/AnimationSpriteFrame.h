#pragma once

#include "engine/core/Ref.h"
#include "engine/rendering/Sprite.h"

namespace engine {

class Reflector;

// A picture of a clip: from `time` on, until the next frame's time, an animator playing the clip
// shows `sprite` on the SpriteRenderer of its object.
struct AnimationSpriteFrame {
    float time = 0.0f;  // seconds from the clip's start, in [0, length]
    Ref<Sprite> sprite;

    void Reflect(Reflector& r);
};

}  // namespace engine
