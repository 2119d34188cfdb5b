#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/events/CommenEvents.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Plays `_Clip` at every moment its event flags choose (or at each Play call). In optimized mode
// one audio source on its own object serves every play, so a new play cuts the previous one;
// otherwise each play gets a sound object of its own ("PlaySoundEffect", a timer's object) that
// lasts one clip length, and with `_Loop` each such object's end starts the next, endlessly (until
// the component is destroyed).
class PlaySoundEffect : public CommenEvents {
public:
    engine::Ref<engine::AudioClip> _Clip;
    FloatReference _Valume;  // 0..1
    bool _OptimizedMode = false;
    bool _Loop = false;
    engine::Ref<engine::AudioSource> _audioSource;

    void AfterAwake() override;
    // Without a clip, or with a volume that cannot be read, nothing plays.
    void Play();

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);

private:
    void PlayOnOwnSource(float volume);
    void PlayOnNewObject();
    static void Prepare(engine::AudioSource& source, engine::AudioClip* clip, float volume);
};

}  // namespace QuorvelGameKit
