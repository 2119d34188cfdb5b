/*
 * Registers clips and controllers as assets and the animator as a component, each through the
 * registry call for its kind.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.RegisterAsset<AnimationClip>();
    registry.RegisterAsset<AnimatorController>();
    registry.RegisterComponent<Animator>();
}

}  // namespace engine
