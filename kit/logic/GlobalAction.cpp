/*
 * Looks up a clip by name among those an animator reports for layer 0.
 */
#include "kit/logic/GlobalAction.h"

#include <vector>

#include "engine/animation/Animator.h"

namespace QuorvelGameKit {

engine::Ref<engine::AnimationClip> GlobalAction::GetAnimationClipFromAnimator(std::string_view _name,
                                                                              const engine::Animator* _animator) {
    if (!_animator || _animator->layerCount() == 0) return {};
    // An entry without a clip is passed over before its name is read.
    for (const engine::AnimatorClipInfo& info : _animator->GetCurrentAnimatorClipInfo(0))
        if (info.clip && info.clip->name() == _name) return info.clip;
    return {};
}

}  // namespace QuorvelGameKit
