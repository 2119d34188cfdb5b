/*
 * Each play goes one of two ways, chosen by the mode at that moment: a source reused on this
 * object, or a timer object that carries its own source. Both set the source up in the same way.
 * Looping belongs to the second way alone, where a timer's end starts the next round.
 */
#include "kit/combat/PlaySoundEffect.h"

#include "engine/core/GameObject.h"
#include "kit/timing/Wait.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

namespace {
constexpr const char* kSoundObjectName = "PlaySoundEffect";
}  // namespace

void PlaySoundEffect::AfterAwake() {
    CommenEvents::AfterAwake();
    _OnAllAction += engine::Bind(this, &PlaySoundEffect::Play);
}

void PlaySoundEffect::Play() {
    if (!_Clip || !ReferenceChecks::CanRead(_Valume)) return;
    if (_OptimizedMode)
        PlayOnOwnSource(_Valume.Value());
    else
        PlayOnNewObject();
}

void PlaySoundEffect::PlayOnOwnSource(float volume) {
    if (!_audioSource) _audioSource = gameObject()->AddComponent<engine::AudioSource>();
    Prepare(*_audioSource, _Clip.Get(), volume);
}

// The loop goes through this component, so it ends with it: a destroyed component's delegate is
// skipped.
void PlaySoundEffect::PlayOnNewObject() {
    // Checked again because a looping round is started by a timer and does not pass through Play;
    // a clip or volume lost meanwhile ends the loop here.
    if (!_Clip || !ReferenceChecks::CanRead(_Valume)) return;
    Wait wait(_Clip->length());
    engine::GameObject* object = wait.Object().Get();
    object->name(kSoundObjectName);
    Prepare(*object->AddComponent<engine::AudioSource>(), _Clip.Get(), _Valume.Value());
    // Read at the start of a round: clearing _Loop during one still lets one more round play, and
    // that one hooks up no successor. Each Play with _Loop set starts a separate loop.
    if (_Loop) wait.OnTimeOutAction() += engine::Bind(this, &PlaySoundEffect::PlayOnNewObject);
}

void PlaySoundEffect::Prepare(engine::AudioSource& source, engine::AudioClip* clip, float volume) {
    // Otherwise the source could start its clip again whenever its object is activated.
    source.playOnAwake(false);
    source.clip(clip);
    source.volume(volume);
    source.Play();
}

void PlaySoundEffect::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    if (!_Clip) warnings.push_back("_Clip is not set: nothing is played");
    ReferenceChecks::Warn(_Valume, "_Valume", warnings);
}

void PlaySoundEffect::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_Clip", _Clip);
    r.Field("_Valume", _Valume);
    r.Field("_OptimizedMode", _OptimizedMode);
    r.Field("_Loop", _Loop);
    r.Field("_audioSource", _audioSource);
    r.Method("Play", &PlaySoundEffect::Play);
}

}  // namespace QuorvelGameKit
