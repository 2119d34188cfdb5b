#include "kit/variables/AudioVariable.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "kit/timing/Wait.h"
#include "kit/variables/ListPick.h"

namespace QuorvelGameKit {

// The timer's object hosts the source, so the source goes with it when the wait times out;
// the 2 extra seconds let the sound's end play out before that.
void AudioVariable::Play() {
    if (List.empty()) return;
    const engine::Ref<engine::AudioClip>& clip = List[RandomIndex(List.size())];
    Wait wait(clip->length() + 2.0f);
    engine::GameObject* object = wait.Object().Get();
    object->name("AudioEvent");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake(false);
    source->clip(clip);
    const float volume = engine::Random::Range(MinVolume, MaxVolume);
    const float pitch = engine::Random::Range(MinPitch, MaxPitch);
    source->volume(volume);
    source->pitch(pitch);
    source->Play();
}

void AudioVariable::Reflect(engine::Reflector& r) {
    r.Field("List", List);
    r.Field("MinVolume", MinVolume);
    r.Field("MaxVolume", MaxVolume);
    r.Field("MinPitch", MinPitch);
    r.Field("MaxPitch", MaxPitch);
    r.Method("Play", &AudioVariable::Play);
}

}  // namespace QuorvelGameKit
