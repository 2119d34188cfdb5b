#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorClipInfo.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Variant.h"

namespace engine {

class AnimatorSystem;
class Reflector;
struct AnimationMarker;
struct AnimationSpriteFrame;
class SpriteRenderer;

// Plays the states of a controller: which state each layer is in, how far it has got,
// cross-fades between states, and the markers of the clips it passes, which call methods on the
// object's components. Animators advance once per frame, after Update and before LateUpdate, by
// the scaled frame time times the animator's speed times the state's speed (see AnimatorSystem).
// After each advance, the sprite frames of the clips being played pick the sprite of the
// SpriteRenderer on the object (see ShowSpriteFrames).
//
// Playback is made on first need (a call, or the first advance): every layer in its default
// state at time 0, every parameter at its default. Disabling the animator or deactivating its
// object forgets it, so the animator starts over when it runs again; so does a new controller.
class Animator final : public Behaviour {
public:
    // "Not given" for the optional times of Play and CrossFade.
    static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

    const Ref<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void runtimeAnimatorController(Ref<AnimatorController> value);
    float speed() const { return speed_; }
    void speed(float value) { speed_ = value; }

    // Switches to the state at once, with no fade, ending any cross-fade on that layer. Layer -1
    // means the first layer that has the state. A state that is already playing (current or
    // fading in) keeps its position unless `normalizedTime` is given; with it, playback starts
    // there. An unknown state changes nothing (and is reported once).
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kNoTime);
    // Play(stateName) for editor-wired events, which pass one argument; callable as "Play".
    void PlayState(std::string stateName) { Play(stateName); }
    // Fades from the current state to `stateName` over `normalizedTransitionDuration`, counted
    // in the target's normalised time (0.1 is a tenth of the target's length). The current state
    // stays current during the fade and is replaced when it ends. A duration of 0 or less
    // switches at once. The target starts at `normalizedTimeOffset` (0 when not given).
    // Cross-fading to the state that is already the target changes nothing; to the current
    // state, ends a running fade and keeps the current state where it is.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kNoTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded in; "no state" when no cross-fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The clip of the current (or fading-in) state with its weight; empty for a state without
    // a clip. The overloads with `clips` refill a vector the caller keeps, so that asking every
    // frame does not allocate.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    void GetCurrentAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& clips) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
    void GetNextAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& clips) const;

    // Unknown names change nothing and read 0 (and are reported once).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    bool HasState(int layer, std::string_view stateName) const;
    // The controller's layers; 0 without a controller.
    int layerCount() const;

    void Reflect(Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimatorSystem;

    struct StatePlayback {
        int state = -1;
        double time = 0.0;  // normalised
        bool fresh = true;  // not advanced since it started: a marker at its start time fires
    };
    struct LayerPlayback {
        StatePlayback current;
        StatePlayback next;  // state -1 when no cross-fade runs
        double duration = 0.0;
        double progress = 0.0;  // normalised time the target has played since the fade began
        uint32_t version = 0;   // changes whenever code switches the layer's state
        bool InTransition() const { return next.state >= 0; }
    };

    // Builds the playback when there is none (or it was made for another controller); false
    // when there is no controller.
    bool EnsurePlayback() const;
    void ForgetPlayback();
    // Resolves a state by name for Play and CrossFade, reporting what does not resolve.
    bool ResolveState(std::string_view stateName, int layer, int& layerIndex, int& stateIndex);
    // The layer's playback for queries, or nullptr (reported) for a layer that does not exist.
    const LayerPlayback* QueryLayer(int layer) const;
    AnimatorStateInfo MakeInfo(int layer, const StatePlayback& playback) const;
    void AppendClip(int layer, const StatePlayback& playback, float weight, std::vector<AnimatorClipInfo>& clips) const;
    float TransitionWeight(const LayerPlayback& playback) const;
    double StateLength(const AnimatorState& state) const;
    // Each fault is logged once per animator: `kind` and `key` say which fault it is.
    bool Warned(std::string_view kind, std::string_view key) const;
    void WarnOnce(std::string_view kind, std::string_view key, std::string_view message) const;
    void Unregister();

    // The call a marker makes, in buffers the animator system keeps, so that firing does not
    // allocate and the call does not depend on the clip, which the called code may change.
    struct MarkerCall {
        std::string function;
        Variant argument;
    };
    // One frame of playback: moves every layer on by `deltaTime` and fires the markers passed.
    void Advance(float deltaTime, MarkerCall& call);
    // Fires the markers of `state` between normalised times `from` and `to`; false when a marker
    // changed this layer's playback or ended the animator, so the rest of the frame is skipped.
    bool FireMarkers(int layer, int state, double from, double to, bool includeFrom, MarkerCall& call);
    void Fire(const AnimationMarker& marker, MarkerCall& call);
    bool StillPlaying(int layer, uint32_t version, uint32_t generation) const;
    // Sets the object's SpriteRenderer to the sprite frame of what each layer now plays: during a
    // cross-fade the target's frame when its clip has sprite frames, else the current state's;
    // a later layer that shows a frame wins over an earlier one. Layers whose clips have no
    // sprite frames leave the renderer alone.
    void ShowSpriteFrames();
    const AnimationSpriteFrame* SpriteFrameOf(int layer, const StatePlayback& playback) const;
    // The object's first SpriteRenderer, looked up again only once the one found is gone (a
    // component never changes objects, and new ones are added after it).
    SpriteRenderer* FindSpriteRenderer();

    Ref<AnimatorController> controller_;
    float speed_ = 1.0f;

    mutable std::vector<LayerPlayback> layers_;
    mutable std::vector<float> parameters_;
    mutable Ref<AnimatorController> builtFor_;
    mutable bool built_ = false;
    mutable uint32_t generation_ = 0;  // changes whenever the playback is made afresh or forgotten
    mutable std::vector<std::string> warned_;
    Ref<SpriteRenderer> spriteRenderer_;

    int systemIndex_ = -1;  // place in the animator system's list while registered
    int32_t enabledFrame_ = -1;
};

}  // namespace engine
