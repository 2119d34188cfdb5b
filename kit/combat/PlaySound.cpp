/*
 * Finds its audio source at the first play that needs one and keeps it for the later ones.
 */
#include "kit/combat/PlaySound.h"

#include "kit/combat/SpawnSettings.h"

namespace QuorvelGameKit {

void PlaySound::Reflect(engine::Reflector& r) {
    r.Field("_AudioSource", _AudioSource);
    r.Method<engine::AudioClip*>("_Play", &PlaySound::_Play);
}

void PlaySound::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!_AudioSource && !GetComponent<engine::AudioSource>())
        warnings.push_back("the object has no AudioSource: nothing is played");
}

void PlaySound::_Play(engine::AudioClip* _clip) {
    if (!_AudioSource) {
        _AudioSource = GetComponent<engine::AudioSource>();
        if (!_AudioSource) {
            if (!toldMissing_) SpawnSettings::LogNothingDone(*this, "_Play", "no AudioSource on the object");
            // The flag is never cleared, so only the first failure is logged, but the lookup is
            // tried again at each play and picks up a source added later.
            toldMissing_ = true;
            return;
        }
        _AudioSource->playOnAwake(false);
    }
    // Tested after the lookup, so even a call without a clip takes the source.
    if (!_clip) return;
    _AudioSource->clip(_clip);
    _AudioSource->Play();
}

}  // namespace QuorvelGameKit
