/*
 * Passes a state's name, clip and speed to a Reflector by key.
 */
#include "engine/animation/AnimatorState.h"

#include "engine/reflection/Reflector.h"

namespace engine {

void AnimatorState::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("clip", clip);
    r.Field("speed", speed);
}

}  // namespace engine
