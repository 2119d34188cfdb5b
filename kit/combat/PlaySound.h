#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Plays clips on the audio source of its object, one at a time: a new clip cuts the previous one.
// The source is taken at the first play, and stops playing on activation from then on.
class PlaySound : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> _AudioSource;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    // Without a clip, or without an audio source on the object, nothing plays (the missing source
    // is logged once).
    void _Play(engine::AudioClip* _clip);

private:
    bool toldMissing_ = false;
};

}  // namespace QuorvelGameKit
