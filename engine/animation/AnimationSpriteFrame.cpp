/*
 * Names a sprite frame's time and picture to the reflector.
 */
#include "engine/animation/AnimationSpriteFrame.h"

#include "engine/reflection/Reflector.h"

namespace engine {

void AnimationSpriteFrame::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("sprite", sprite);
}

}  // namespace engine
