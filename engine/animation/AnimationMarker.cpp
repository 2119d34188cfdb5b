/*
 * Names a marker's fields to the reflector, which reaches them by these strings.
 */
#include "engine/animation/AnimationMarker.h"

#include "engine/reflection/Reflector.h"

namespace engine {

void AnimationMarker::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("functionName", functionName);
    r.Field("stringParameter", stringParameter);
}

}  // namespace engine
