#pragma once

#include <cstddef>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// Advances every enabled animator on an active object once per frame, after Update and before
// LateUpdate, by the scaled frame time. An animator enabled during a frame first advances in
// the next one, as a new component first updates then. Markers call into components from here,
// inside the world's call scope: whatever they destroy stays in memory until the pass is over.
class AnimatorSystem final : public WorldSystem {
public:
    std::size_t AnimatorCount() const { return animators_.size() - holes_; }

    void OnAfterUpdate() override;
    void OnWorldShutdown() override;

private:
    friend class Animator;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Compact();

    // Removals during a pass leave holes (nullptr) that are closed after it, so nobody is
    // skipped or advanced twice.
    std::vector<Animator*> animators_;
    std::size_t holes_ = 0;
    bool advancing_ = false;
    Animator::MarkerCall call_;
};

}  // namespace engine
