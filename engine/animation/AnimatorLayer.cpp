/*
 * Passes a layer's name, default state and states to a Reflector by key.
 */
#include "engine/animation/AnimatorLayer.h"

#include "engine/reflection/Reflector.h"

namespace engine {

void AnimatorLayer::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("defaultState", defaultState);
    r.Field("states", states);
}

}  // namespace engine
