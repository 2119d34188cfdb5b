/*
 * Holds the playback state of one source and decides when it is in the AudioSystem's list: Play
 * and UnPause put it there, Stop and Pause take it out. While it is listed, the system asks for
 * its Voice and then calls Advance each frame. When Advance returns false the system drops the
 * source and calls Ended.
 */
#include "engine/audio/AudioSource.h"

#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

void AudioSource::clip(Ref<AudioClip> value) {
    if (value == clip_) return;
    // The position belongs to the old clip, so it is reset before the new one goes in.
    Stop();
    clip_ = std::move(value);
}

// Loaded content may hold any number, so reading clamps as well as writing.
float AudioSource::volume() const { return Mathf::Clamp01(volume_); }

void AudioSource::volume(float value) { volume_ = Mathf::Clamp01(value); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source on '{}'", name());
        return;
    }
    time_ = 0.0f;
    paused_ = false;
    playing_ = clip_.IsLive();
    // A restart of a source already listed is fine, as Add ignores it. The other branch takes out
    // a source that was playing and whose clip is no longer live.
    if (playing_)
        World::Current().GetOrAddSystem<AudioSystem>().Add(this);
    else
        Unregister();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    Unregister();
}

void AudioSource::Pause() {
    if (!playing_) return;
    // playing_ stays true during a pause; that is how UnPause tells a paused source from a stopped
    // one.
    paused_ = true;
    Unregister();
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    World::Current().GetOrAddSystem<AudioSystem>().Add(this);
}

void AudioSource::time(float seconds) {
    // Without a clip the length is 0, so the position can only be 0. Asking for 5 in a 3-second
    // clip gives 3.
    const float length = clip_ ? clip_->length() : 0.0f;
    time_ = Mathf::Clamp(seconds, 0.0f, length);
}

void AudioSource::PlayClipAtPoint(Ref<AudioClip> clip, Vector3 position, float volume) {
    GameObject* object = GameObject::Create("One shot audio");
    object->transform()->position(position);
    auto* source = object->AddComponent<AudioSource>();
    // The source had no clip when it was added, so nothing has started yet; with this off, a later
    // activation does not replay the sound.
    source->playOnAwake(false);
    source->clip(std::move(clip));
    source->volume(volume);
    source->destroyWhenEnded_ = true;
    source->Play();
    // Ended is called only for sources in the system's list, so an object whose clip did not start
    // has to be destroyed here.
    if (!source->isPlaying()) Destroy(object);
}

void AudioSource::Reflect(Reflector& r) {
    r.Field("clip", clip_);
    r.Field("volume", volume_);
    r.Field("pitch", pitch_);
    r.Field("loop", loop_);
    r.Field("playOnAwake", playOnAwake_);
    r.Field("mute", mute_);
    r.Method("Play", &AudioSource::Play);
    r.Method("Stop", &AudioSource::Stop);
    r.Method("Pause", &AudioSource::Pause);
    r.Method("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Unregister(); }

AudioVoice AudioSource::Voice() const {
    AudioVoice voice;
    voice.clip = clip_.Get();
    voice.time = time_;
    voice.volume = mute_ ? 0.0f : volume();
    voice.pitch = pitch_;
    voice.loop = loop_;
    return voice;
}

bool AudioSource::Advance(float deltaTime) {
    const AudioClip* clip = clip_.Get();
    const float length = clip ? clip->length() : 0.0f;
    // A clip without samples has nothing to wrap around, even when looping.
    if (length <= 0.0f) {
        playing_ = false;
        time_ = 0.0f;
        return false;
    }
    // At 0.9 s of a 1 s clip, a 0.1 s frame at pitch 2 gives 1.1: a looping source wraps to about
    // 0.1, any other ends.
    const float next = time_ + deltaTime * pitch_;
    if (loop_) {
        time_ = Mathf::Repeat(next, length);
        return true;
    }
    // Both ends are tested because a negative pitch runs down past 0.
    if (next >= length || next < 0.0f) {
        playing_ = false;
        time_ = 0.0f;
        return false;
    }
    time_ = next;
    return true;
}

void AudioSource::Ended() {
    if (destroyWhenEnded_) Destroy(gameObject());
}

void AudioSource::Unregister() {
    if (!registered_) return;
    // Looks the system up without creating it, since leaving a list is no reason to make one.
    // Remove clears registered_, so a second call, as from OnDestroy after OnDisable, does
    // nothing.
    if (AudioSystem* system = World::Current().GetSystem<AudioSystem>()) system->Remove(this);
}

}  // namespace engine
