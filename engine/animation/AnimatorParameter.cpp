/*
 * Passes a parameter's name and default value to a Reflector by key.
 */
#include "engine/animation/AnimatorParameter.h"

#include "engine/reflection/Reflector.h"

namespace engine {

void AnimatorParameter::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("defaultFloat", defaultFloat);
}

}  // namespace engine
