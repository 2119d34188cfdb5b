#pragma once

#include <vector>

#include "engine/animation/AnimationMarker.h"
#include "engine/animation/AnimationSpriteFrame.h"
#include "engine/core/DataAsset.h"

namespace engine {

class Reflector;

// The timing of one animation: how long it runs, whether it repeats, the markers it passes and
// the sprites it shows over time. There are no poses here: a clip is what an animator state
// plays for its time, its markers and its pictures. The clip's name (its file's name) is what
// clip queries compare.
class AnimationClip final : public DataAsset {
public:
    float length = 0.0f;  // seconds; positive
    bool loop = false;
    // In time order, so that the markers of one pass fire in the order they are reached.
    std::vector<AnimationMarker> events;
    // In ascending time; empty for a clip that leaves the renderer's sprite alone.
    std::vector<AnimationSpriteFrame> spriteFrames;

    // Adds a marker after those at the same time or earlier.
    void AddEvent(AnimationMarker marker);
    // The sprite frame shown at a state's normalised time: the last frame at or before that point
    // of the pass. A looping clip wraps (before its first frame's time the last frame still
    // shows, from the pass before); one that does not loop holds its first frame before the first
    // frame's time and its last frame from the end on. nullptr without sprite frames.
    const AnimationSpriteFrame* SpriteFrameAt(double normalizedTime) const;

    void Reflect(Reflector& r);
    void CheckContent(std::vector<AssetFault>& faults) const override;
};

}  // namespace engine
