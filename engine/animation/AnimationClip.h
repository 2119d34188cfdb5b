#pragma once

#include <vector>

#include "engine/animation/AnimationMarker.h"
#include "engine/core/DataAsset.h"

namespace engine {

class Reflector;

// The timing of one animation: how long it runs, whether it repeats, and the markers it passes.
// There are no poses here: a clip is what an animator state plays for its time and its markers.
// The clip's name (its file's name) is what clip queries compare.
class AnimationClip final : public DataAsset {
public:
    float length = 0.0f;  // seconds; positive
    bool loop = false;
    // In time order, so that the markers of one pass fire in the order they are reached.
    std::vector<AnimationMarker> events;

    // Adds a marker after those at the same time or earlier.
    void AddEvent(AnimationMarker marker);

    void Reflect(Reflector& r);
    void CheckContent(std::vector<AssetFault>& faults) const override;
};

}  // namespace engine
