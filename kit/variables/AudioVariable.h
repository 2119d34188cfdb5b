#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// A random one-shot sound: each Play() picks one of the clips and plays it at a volume and
// pitch drawn from the ranges, on a temporary object that goes 2 seconds after the sound ends.
class AudioVariable : public engine::DataAsset {
public:
    std::vector<engine::Ref<engine::AudioClip>> List;
    float MinVolume = 1.0f;
    float MaxVolume = 1.0f;
    float MinPitch = 1.0f;
    float MaxPitch = 1.0f;

    // With an empty List there is nothing to play: the call does nothing and draws nothing.
    void Play();

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
