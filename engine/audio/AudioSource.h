#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"

namespace engine {

class AudioSystem;

// Plays one clip at a time. With playOnAwake set the source starts whenever it becomes enabled
// (at load, at AddComponent, at every later activation); disabling it stops it. The playback position moves on at the
// start of each frame by the unscaled frame time times the pitch (see AudioSystem).
class AudioSource : public Behaviour {
public:
    const Ref<AudioClip>& clip() const { return clip_; }
    // Another clip stops the source; it plays the new one at the next Play().
    void clip(Ref<AudioClip> value);
    // In [0, 1]; values outside are clamped.
    float volume() const;
    void volume(float value);
    // The playback speed: 2 plays twice as fast (and ends in half the time), 0 holds the
    // position, a negative pitch runs backwards.
    float pitch() const { return pitch_; }
    void pitch(float value) { pitch_ = value; }
    bool loop() const { return loop_; }
    void loop(bool value) { loop_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }
    // A muted source keeps playing, silently.
    bool mute() const { return mute_; }
    void mute(bool value) { mute_ = value; }

    // Plays the clip from its start. Without a live clip, or on a disabled source, nothing plays.
    void Play();
    // Ends playback and rewinds.
    void Stop();
    // Holds the position; UnPause carries on from it, Play restarts.
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    // The playback position in seconds of the clip.
    float time() const { return time_; }
    // Moves the position, clamped to the clip.
    void time(float seconds);

    // Plays `clip` once on a new object at `position`, which is destroyed when the sound ends.
    static void PlayClipAtPoint(Ref<AudioClip> clip, Vector3 position, float volume = 1.0f);

    void Reflect(Reflector& r);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    AudioVoice Voice() const;
    // Moves the position on by `deltaTime` seconds at the source's pitch; false when the sound
    // has ended (the clip ran out, or is gone).
    bool Advance(float deltaTime);
    void Ended();
    void Unregister();

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;

    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool destroyWhenEnded_ = false;
    bool registered_ = false;  // in the audio system's list of advancing sources
};

}  // namespace engine
