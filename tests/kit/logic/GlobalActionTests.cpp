/*
 * Plays a clip through a controller with a single state and looks it up by name through the
 * animator. The clip is called "Run" and its state "Running", so the lookups show which of the two
 * names is compared, and the remaining calls cover an animator that cannot supply a clip.
 */
#include <gtest/gtest.h>

#include "LogicTest.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/DataAsset.h"
#include "kit/logic/GlobalAction.h"

namespace QuorvelGameKit::testing {
namespace {

TEST_F(LogicTest, GetAnimationClipFromAnimatorFindsThePlayingClipByItsExactName) {
    auto* clip = engine::DataAsset::CreateInstance<engine::AnimationClip>();
    clip->name("Run");
    clip->length = 1.0f;
    auto* controller = engine::DataAsset::CreateInstance<engine::AnimatorController>();
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.defaultState = "Running";
    layer.states.push_back({"Running", engine::Ref<engine::AnimationClip>(clip)});
    controller->layers.push_back(std::move(layer));
    auto* animator = engine::GameObject::Create("Runner")->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController(engine::Ref<engine::AnimatorController>(controller));
    // The lookup is for the clip that is playing, so a frame runs first to let the animator enter
    // its default state.
    context.Tick();

    EXPECT_EQ(GlobalAction::GetAnimationClipFromAnimator("Run", animator).Get(), clip);
    EXPECT_FALSE(GlobalAction::GetAnimationClipFromAnimator("run", animator)) << "exact names only";
    EXPECT_FALSE(GlobalAction::GetAnimationClipFromAnimator("Running", animator)) << "a state's name is not a clip's";
    EXPECT_FALSE(GlobalAction::GetAnimationClipFromAnimator("Run", nullptr));
    // An animator without a controller has nothing playing and gives an empty reference, the same
    // answer as a null animator.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<engine::Animator>();
    EXPECT_FALSE(GlobalAction::GetAnimationClipFromAnimator("Run", bare));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
