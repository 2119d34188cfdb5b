/*
 * Runs the per-frame animator pass over a flat list in which each animator stores its own index,
 * so joining and leaving need no search. Leaving during the pass only blanks the slot, and the
 * gaps are closed once the pass is over. Every change to the list has to keep systemIndex_ in
 * step, with -1 meaning not listed.
 */
#include "engine/animation/AnimatorSystem.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void AnimatorSystem::OnAfterUpdate() {
    const float deltaTime = Time::deltaTime();
    const int32_t frame = Time::frameCount();
    advancing_ = true;
    // Animators enabled by a marker during the pass join at the end and wait for the next frame.
    const std::size_t count = animators_.size();
    // Goes by index because an Add from a marker may reallocate the vector, which would invalidate
    // iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i];
        if (animator && animator->enabledFrame_ != frame) animator->Advance(deltaTime, call_);
    }
    advancing_ = false;
    if (holes_ > 0) Compact();
}

void AnimatorSystem::OnWorldShutdown() {
    for (Animator* animator : animators_)
        if (animator) animator->systemIndex_ = -1;
    animators_.clear();
    holes_ = 0;
}

void AnimatorSystem::Add(Animator* animator) {
    if (animator->systemIndex_ >= 0) return;
    animator->systemIndex_ = static_cast<int>(animators_.size());
    animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    if (animator->systemIndex_ < 0) return;
    const auto index = static_cast<std::size_t>(animator->systemIndex_);
    animator->systemIndex_ = -1;
    // Moving the last animator into this slot could put it behind the loop, and it would miss the
    // frame.
    if (advancing_) {
        animators_[index] = nullptr;
        ++holes_;
        return;
    }
    // Removing index 1 of 4 moves the animator at 3 into slot 1 and then drops the last slot.
    if (index + 1 < animators_.size()) {
        animators_[index] = animators_.back();
        animators_[index]->systemIndex_ = static_cast<int>(index);
    }
    animators_.pop_back();
}

void AnimatorSystem::Compact() {
    std::size_t kept = 0;
    for (Animator* animator : animators_) {
        if (!animator) continue;
        // kept never runs ahead of the slot being read, so no unread entry is overwritten.
        animator->systemIndex_ = static_cast<int>(kept);
        animators_[kept++] = animator;
    }
    animators_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
