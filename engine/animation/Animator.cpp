/*
 * Plays a controller's states layer by layer: moves normalised times on, calls the markers passed,
 * completes crossfades and puts the resulting picture on the sprite renderer. EnsurePlayback
 * builds the playback on first use, from the controller's defaults. Play and CrossFade change what
 * a layer plays, while time moves in Advance. A marker can call back into the animator in the
 * middle of Advance, so generation_ (playback built or dropped) and each layer's version (another
 * state played) tell the running loop when what it holds is stale.
 */
#include "engine/animation/Animator.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/DueFirings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Reflector.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/SpriteRenderer.h"

namespace engine {
namespace {

// Passes of one looping clip whose markers fire in one frame: the engine's limit on repeated
// work in a frame. Beyond it (a tiny clip at a huge speed) only the passes nearest the new
// position fire, so a frame cannot stall.
constexpr int64_t kMaxPassesPerFrame = kMaxFiringsPerFrame;
// Normalised times beyond this no longer tell one pass from the next in a double.
constexpr double kLargestMarkerTime = 4.0e15;

// A time that is not finite means that the caller gave none.
bool IsGiven(float time) { return std::isfinite(time); }

}  // namespace

// Playback is dropped even when the same controller is set again, so its states and parameters
// restart from their defaults at the next use.
void Animator::runtimeAnimatorController(Ref<AnimatorController> value) {
    controller_ = std::move(value);
    ForgetPlayback();
}

// ---------------------------------------------------------------------------------------------
// Playback

bool Animator::EnsurePlayback() const {
    // False means that there is nothing to play, and then layers_ is empty. After true,
    // controller_ can be dereferenced and layers_ and parameters_ match its lists in size. A
    // rebuild replaces both vectors, so references into them do not outlast it.
    const AnimatorController* controller = controller_.Get();
    if (!controller) {
        if (built_) {
            layers_.clear();
            parameters_.clear();
            builtFor_.Reset();
            built_ = false;
            // Raised only when playback was really dropped, so an animator without a controller
            // does not change generation at each call.
            ++generation_;
        }
        return false;
    }
    // A controller whose lists were changed at run time is played afresh.
    if (built_ && builtFor_ == controller_ && layers_.size() == controller->layers.size() &&
        parameters_.size() == controller->parameters.size())
        return true;
    layers_.assign(controller->layers.size(), LayerPlayback{});
    for (std::size_t i = 0; i < layers_.size(); ++i)
        layers_[i].current.state = controller->FindState(static_cast<int>(i), controller->layers[i].defaultState);
    parameters_.resize(controller->parameters.size());
    for (std::size_t i = 0; i < parameters_.size(); ++i) parameters_[i] = controller->parameters[i].defaultFloat;
    // Remembering the controller lets the next call notice a new one even when controller_ was
    // written through Reflect, which bypasses the setter.
    builtFor_ = controller_;
    built_ = true;
    ++generation_;
    return true;
}

// Leaves warned_ alone, so a warning already given is not repeated after a restart.
void Animator::ForgetPlayback() {
    layers_.clear();
    parameters_.clear();
    builtFor_.Reset();
    built_ = false;
    ++generation_;
}

// Turns a state name into indices for Play and CrossFade. Layer -1 searches from layer 0 up and
// takes the first match. The outputs are written only on success, and a true answer also means
// that the playback exists.
bool Animator::ResolveState(std::string_view stateName, int layer, int& layerIndex, int& stateIndex) {
    if (!EnsurePlayback()) {
        if (!Warned("controller", {}))
            WarnOnce("controller", {},
                     fmt::format("Animator on '{}' has no controller: cannot play '{}'", name(), stateName));
        return false;
    }
    const AnimatorController& controller = *controller_;
    if (layer >= 0 && static_cast<std::size_t>(layer) >= layers_.size()) {
        const std::string key = std::to_string(layer);
        if (!Warned("layer", key))
            WarnOnce(
                "layer", key,
                fmt::format("Animator on '{}': controller '{}' has no layer {}", name(), controller.name(), layer));
        return false;
    }
    if (layer < -1) {
        if (!Warned("layer", "negative"))
            WarnOnce("layer", "negative",
                     fmt::format("Animator on '{}': layer {} does not exist (-1 means any layer)", name(), layer));
        return false;
    }
    const int firstLayer = layer >= 0 ? layer : 0;
    const int lastLayer = layer >= 0 ? layer : static_cast<int>(layers_.size()) - 1;
    for (int l = firstLayer; l <= lastLayer; ++l) {
        const int found = controller.FindState(l, stateName);
        if (found >= 0) {
            layerIndex = l;
            stateIndex = found;
            return true;
        }
    }
    if (!Warned("state", stateName))
        WarnOnce("state", stateName,
                 fmt::format("Animator on '{}': controller '{}' has no state '{}'{}", name(), controller.name(),
                             stateName, layer >= 0 ? fmt::format(" on layer {}", layer) : std::string()));
    return false;
}

// Playing the state that is already current, with no time given and no fade running, does nothing,
// so a call in each frame does not restart it. A given time restarts it there. During a fade,
// naming the current state cancels the fade, and naming the incoming one completes it at once.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int layerIndex = 0, stateIndex = 0;
    if (!ResolveState(stateName, layer, layerIndex, stateIndex)) return;
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layerIndex)];
    const bool timeGiven = IsGiven(normalizedTime);
    if (playback.InTransition() && playback.next.state == stateIndex) {
        playback.current = playback.next;  // the state fading in takes over where it is
    } else if (playback.current.state == stateIndex) {
        if (!playback.InTransition() && !timeGiven) return;
    } else {
        playback.current = StatePlayback{stateIndex, 0.0, true};
    }
    // The last value marks the state as fresh, so a marker lying exactly at the start time fires
    // on the first advance.
    if (timeGiven) playback.current = StatePlayback{stateIndex, normalizedTime, true};
    playback.next = StatePlayback{};
    playback.duration = playback.progress = 0.0;
    // Tells a FireMarkers call in progress on this layer to stop, as its span belongs to the old
    // state.
    ++playback.version;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int layerIndex = 0, stateIndex = 0;
    if (!ResolveState(stateName, layer, layerIndex, stateIndex)) return;
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layerIndex)];
    // Asking again for the state already fading in leaves the fade running, so a repeated call
    // does not start it over.
    if (playback.InTransition() && playback.next.state == stateIndex) return;
    // Fading to the state that is already current only cancels a fade in progress; the time offset
    // is not used here.
    if (playback.current.state == stateIndex) {
        if (!playback.InTransition()) return;
        playback.next = StatePlayback{};
        playback.duration = playback.progress = 0.0;
        ++playback.version;
        return;
    }
    const StatePlayback target{stateIndex, IsGiven(normalizedTimeOffset) ? normalizedTimeOffset : 0.0, true};
    // A fade interrupted by another keeps the state it started from; the one fading in drops out.
    if (normalizedTransitionDuration > 0.0f) {
        playback.next = target;
        playback.duration = normalizedTransitionDuration;
    } else {
        playback.current = target;
        playback.next = StatePlayback{};
        playback.duration = 0.0;
    }
    playback.progress = 0.0;
    ++playback.version;
}

// ---------------------------------------------------------------------------------------------
// Queries

const Animator::LayerPlayback* Animator::QueryLayer(int layer) const {
    if (!EnsurePlayback()) {
        if (!Warned("controller", {}))
            WarnOnce("controller", {}, fmt::format("Animator on '{}' has no controller", name()));
        return nullptr;
    }
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
        const std::string key = std::to_string(layer);
        if (!Warned("layer", key))
            WarnOnce(
                "layer", key,
                fmt::format("Animator on '{}': controller '{}' has no layer {}", name(), controller_->name(), layer));
        return nullptr;
    }
    return &layers_[static_cast<std::size_t>(layer)];
}

// Without a usable clip a state counts as 1 s long, so its time still moves and the division in
// Advance has a positive divisor.
double Animator::StateLength(const AnimatorState& state) const {
    const AnimationClip* clip = state.clip.Get();
    return clip && std::isfinite(clip->length) && clip->length > 0.0f ? clip->length : 1.0;
}

// Needs a non-null controller_, which a successful QueryLayer guarantees. A state that the
// controller does not have gives the default info.
AnimatorStateInfo Animator::MakeInfo(int layer, const StatePlayback& playback) const {
    AnimatorStateInfo info;
    const AnimatorState* state = controller_->StateAt(layer, playback.state);
    if (!state) return info;
    info.controller_ = controller_;
    info.layer_ = layer;
    info.state_ = playback.state;
    info.normalizedTime = static_cast<float>(playback.time);
    info.length = static_cast<float>(StateLength(*state));
    info.speed = state->speed;
    const AnimationClip* clip = state->clip.Get();
    info.loop = clip && clip->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const LayerPlayback* playback = QueryLayer(layer);
    return playback ? MakeInfo(layer, playback->current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const LayerPlayback* playback = QueryLayer(layer);
    return playback && playback->InTransition() ? MakeInfo(layer, playback->next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    const LayerPlayback* playback = QueryLayer(layer);
    return playback && playback->InTransition();
}

// The share of the incoming state: with a progress of 0.1 in a fade of 0.25 it is 0.4, and the
// outgoing clip gets the remaining 0.6.
float Animator::TransitionWeight(const LayerPlayback& playback) const {
    if (!playback.InTransition()) return 0.0f;
    if (!(playback.duration > 0.0)) return 1.0f;
    return Mathf::Clamp01(static_cast<float>(playback.progress / playback.duration));
}

void Animator::AppendClip(int layer, const StatePlayback& playback, float weight,
                          std::vector<AnimatorClipInfo>& clips) const {
    const AnimatorState* state = controller_->StateAt(layer, playback.state);
    if (state && state->clip) clips.push_back({state->clip, weight});
}

// The list is cleared before the layer is checked, so a bad layer leaves it empty rather than
// holding old clips. Passing the same vector again reuses its storage.
void Animator::GetCurrentAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& clips) const {
    clips.clear();
    if (const LayerPlayback* playback = QueryLayer(layer))
        AppendClip(layer, playback->current, 1.0f - TransitionWeight(*playback), clips);
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> clips;
    GetCurrentAnimatorClipInfo(layer, clips);
    return clips;
}

void Animator::GetNextAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& clips) const {
    clips.clear();
    const LayerPlayback* playback = QueryLayer(layer);
    if (playback && playback->InTransition()) AppendClip(layer, playback->next, TransitionWeight(*playback), clips);
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> clips;
    GetNextAnimatorClipInfo(layer, clips);
    return clips;
}

// Sets this animator's own copy; the default in the controller stays as it is. The copy is lost
// when playback is rebuilt or dropped.
void Animator::SetFloat(std::string_view parameterName, float value) {
    const int index = EnsurePlayback() ? controller_->FindParameter(parameterName) : -1;
    if (index < 0) {
        if (!Warned("parameter", parameterName))
            WarnOnce("parameter", parameterName,
                     fmt::format("Animator on '{}' has no parameter '{}'", name(), parameterName));
        return;
    }
    parameters_[static_cast<std::size_t>(index)] = value;
}

float Animator::GetFloat(std::string_view parameterName) const {
    const int index = EnsurePlayback() ? controller_->FindParameter(parameterName) : -1;
    if (index < 0) {
        if (!Warned("parameter", parameterName))
            WarnOnce("parameter", parameterName,
                     fmt::format("Animator on '{}' has no parameter '{}'", name(), parameterName));
        return 0.0f;
    }
    return parameters_[static_cast<std::size_t>(index)];
}

// Asks the controller directly, as layerCount does, so no playback is built and a missing
// controller is answered without a warning.
bool Animator::HasState(int layer, std::string_view stateName) const {
    const AnimatorController* controller = controller_.Get();
    return controller && controller->FindState(layer, stateName) >= 0;
}

int Animator::layerCount() const {
    const AnimatorController* controller = controller_.Get();
    return controller ? static_cast<int>(controller->layers.size()) : 0;
}

// The key is compared in two parts, so that asking again allocates nothing.
bool Animator::Warned(std::string_view kind, std::string_view key) const {
    for (const std::string& entry : warned_)
        if (entry.size() == kind.size() + 1 + key.size() && entry.compare(0, kind.size(), kind) == 0 &&
            entry[kind.size()] == ':' && entry.compare(kind.size() + 1, key.size(), key) == 0)
            return true;
    return false;
}

// Does not check for an earlier warning itself: callers ask Warned first, which also spares them
// formatting the message. An entry is kind, colon and key, such as 'layer:3'.
void Animator::WarnOnce(std::string_view kind, std::string_view key, std::string_view message) const {
    std::string entry(kind);
    entry += ':';
    entry += key;
    warned_.push_back(std::move(entry));
    Log::Warning(message);
}

// ---------------------------------------------------------------------------------------------
// Advancing and markers

bool Animator::StillPlaying(int layer, uint32_t version, uint32_t generation) const {
    // The order counts: the generation is compared before layers_ is indexed, because a marker
    // that dropped the playback has left that vector empty.
    return IsAlive() && systemIndex_ >= 0 && generation_ == generation &&
           layers_[static_cast<std::size_t>(layer)].version == version;
}

// Runs one frame for all layers. The generation is taken after EnsurePlayback, so that a rebuild
// made there is not mistaken for one made by a marker.
void Animator::Advance(float deltaTime, MarkerCall& call) {
    if (!EnsurePlayback()) return;
    const uint32_t generation = generation_;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        // A marker may have ended this animator, or made its playback afresh.
        if (!IsAlive() || systemIndex_ < 0 || generation_ != generation) return;
        const AnimatorController* controller = controller_.Get();
        if (!controller) return;
        const int layer = static_cast<int>(l);
        LayerPlayback& playback = layers_[l];
        const auto step = [&](const AnimatorState& state) {
            // The step is in passes, not seconds: 0.1 s at animator speed 2 and state speed 0.5 on
            // a 4 s clip adds 0.025. A step that is not finite counts as 0, since adding it would
            // spoil the time for good.
            const double delta = static_cast<double>(deltaTime) * speed_ * state.speed / StateLength(state);
            return std::isfinite(delta) ? delta : 0.0;
        };

        // Both states move on before any marker fires, so that whatever a marker asks sees this
        // frame's positions; the fading-out state's markers fire first.
        const StatePlayback current = playback.current;
        const StatePlayback next = playback.next;
        if (const AnimatorState* state = controller->StateAt(layer, current.state)) {
            // The copies taken above keep the old time and fresh flag, which FireMarkers needs as
            // the start of its span.
            playback.current.time += step(*state);
            playback.current.fresh = false;
        }
        const AnimatorState* target = playback.InTransition() ? controller->StateAt(layer, next.state) : nullptr;
        if (target) {
            const double delta = step(*target);
            playback.next.time += delta;
            playback.next.fresh = false;
            // A fade is measured in passes of the incoming state: a duration of 0.25 into a 2 s
            // clip at speed 1 takes about half a second. The absolute value lets a state played
            // backwards complete its fade too.
            playback.progress += std::abs(delta);
        }
        // Read before any marker runs, because a marker may replace layers_ and leave the playback
        // reference dangling.
        const double currentTo = playback.current.time;
        const double nextTo = playback.next.time;

        // False means that a marker changed this layer or ended the playback. The rest of the
        // layer is skipped, and the check at the top of the loop decides whether the next one may
        // run.
        if (!FireMarkers(layer, current.state, current.time, currentTo, current.fresh, call)) continue;
        if (target && !FireMarkers(layer, next.state, next.time, nextTo, next.fresh, call)) continue;
        // A finished fade makes the incoming state current with the time it has reached. If the
        // incoming state no longer exists, the fade is dropped and the current state stays.
        if (playback.InTransition() && (!target || playback.progress >= playback.duration)) {
            if (target) playback.current = playback.next;
            playback.next = StatePlayback{};
            playback.duration = playback.progress = 0.0;
        }
    }
    // The pictures follow what the layers play after their markers: a state a marker played shows
    // its first frame now.
    if (IsAlive() && systemIndex_ >= 0 && generation_ == generation) ShowSpriteFrames();
}

const AnimationSpriteFrame* Animator::SpriteFrameOf(int layer, const StatePlayback& playback) const {
    const AnimatorState* state = controller_->StateAt(layer, playback.state);
    const AnimationClip* clip = state ? state->clip.Get() : nullptr;
    return clip ? clip->SpriteFrameAt(playback.time) : nullptr;
}

// The highest layer with a picture wins, and within a layer the incoming state goes before the
// current one. If no layer has a picture, the renderer keeps its sprite.
void Animator::ShowSpriteFrames() {
    if (!controller_) return;
    const AnimationSpriteFrame* shown = nullptr;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const LayerPlayback& playback = layers_[l];
        const int layer = static_cast<int>(l);
        const AnimationSpriteFrame* frame = playback.InTransition() ? SpriteFrameOf(layer, playback.next) : nullptr;
        if (!frame) frame = SpriteFrameOf(layer, playback.current);
        if (frame) shown = frame;
    }
    if (!shown) return;
    if (SpriteRenderer* renderer = FindSpriteRenderer()) renderer->sprite = shown->sprite;
}

// Keeps the renderer between frames and searches the object again only when the stored reference
// gives none.
SpriteRenderer* Animator::FindSpriteRenderer() {
    if (SpriteRenderer* renderer = spriteRenderer_.Get()) return renderer;
    SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    spriteRenderer_ = renderer;
    return renderer;
}

// Fires the markers between two normalised times in the order they are passed, backwards when time
// runs backwards. False means that the layer must not be touched further in this frame; having
// nothing to fire is true.
bool Animator::FireMarkers(int layer, int state, double from, double to, bool includeFrom, MarkerCall& call) {
    const uint32_t generation = generation_;
    const uint32_t version = layers_[static_cast<std::size_t>(layer)].version;
    // Looked up afresh after every call: a marker may change or destroy the controller or clip.
    const auto clipNow = [&]() -> const AnimationClip* {
        const AnimatorController* controller = controller_.Get();
        const AnimatorState* found = controller ? controller->StateAt(layer, state) : nullptr;
        const AnimationClip* clip = found ? found->clip.Get() : nullptr;
        return clip && std::isfinite(clip->length) && clip->length > 0.0f ? clip : nullptr;
    };
    const AnimationClip* clip = clipNow();
    if (!clip || clip->events.empty()) return true;
    // A fresh state goes on even when time stands still, so a marker at its start point fires on
    // the first advance with a step of zero too.
    if (to == from && !includeFrom) return true;
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    if (high < 0.0 || !(std::abs(low) < kLargestMarkerTime && std::abs(high) < kLargestMarkerTime)) return true;

    const bool forward = to >= from;
    int64_t first = 0, last = 0;  // passes of the clip that the span touches
    // A span from 0.9 to 2.1 touches passes 0 to 2; a marker halfway through the clip lies at 0.5,
    // 1.5 and 2.5, and only 1.5 is inside. Passes before 0 hold no markers. A clip that does not
    // loop has pass 0 alone.
    if (clip->loop) {
        first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(low)));
        last = static_cast<int64_t>(std::floor(high));
        if (last - first >= kMaxPassesPerFrame) {
            if (forward)
                first = last - kMaxPassesPerFrame + 1;
            else
                last = first + kMaxPassesPerFrame - 1;
        }
    }
    // The start is left out because the previous frame's span ended there and fired it; the end is
    // included. Spans of 0.2 to 0.5 and 0.5 to 0.8 thus fire a marker at 0.5 once.
    const auto inSpan = [&](double at) {
        if (at == from) return includeFrom;
        return forward ? at > from && at <= to : at < from && at >= to;
    };
    for (int64_t n = 0; n <= last - first; ++n) {
        const double pass = static_cast<double>(forward ? first + n : last - n);
        const std::size_t count = clip->events.size();
        for (std::size_t m = 0; m < count; ++m) {
            const std::size_t i = forward ? m : count - 1 - m;
            // The method just called may have shortened the list, so the index is checked against
            // its present size.
            if (i >= clip->events.size()) break;
            const AnimationMarker& marker = clip->events[i];
            if (!inSpan(static_cast<double>(marker.time) / clip->length + pass)) continue;
            Fire(marker, call);
            if (!StillPlaying(layer, version, generation)) return false;
            clip = clipNow();
            if (!clip) return true;
        }
    }
    return true;
}

// Copies the marker's texts into the shared call first, because the called method may destroy the
// marker; nothing after the send reads it. Assigning into the string already held reuses its
// memory from one marker to the next.
void Animator::Fire(const AnimationMarker& marker, MarkerCall& call) {
    call.function.assign(marker.functionName);
    if (auto* text = std::get_if<std::string>(&call.argument.value))
        text->assign(marker.stringParameter);
    else
        call.argument.value = marker.stringParameter;
    // IsAlive comes before the warning because the called method may have destroyed this animator.
    if (!TypeRegistry::SendMessage(*gameObject(), call.function, call.argument) && IsAlive() &&
        !Warned("marker", call.function))
        WarnOnce("marker", call.function,
                 fmt::format("Animator on '{}': marker '{}' reaches no component with a method of that name", name(),
                             call.function));
}

// ---------------------------------------------------------------------------------------------
// Moments and description

void Animator::Reflect(Reflector& r) {
    // Bypasses the setter; EnsurePlayback notices the new controller by comparing it with
    // builtFor_.
    r.Field("runtimeAnimatorController", controller_);
    r.Field("speed", speed_);
    r.Method("Play", &Animator::PlayState);
}

void Animator::CollectWarnings(std::vector<std::string>& warnings) const {
    const AnimatorController* controller = controller_.Get();
    if (!controller) {
        warnings.push_back("runtimeAnimatorController is not set: the animator plays nothing");
        return;
    }
    for (const AnimatorLayer& layer : controller->layers)
        for (const AnimatorState& state : layer.states) {
            const AnimationClip* clip = state.clip.Get();
            // Absolute because reversed playback passes the markers as often. A 0.5 s clip at a
            // combined speed of 2 or -2 gives an interval of 0.25 s; speed 0 is left out below, as
            // it would divide by zero.
            const float speed = std::abs(speed_ * state.speed);
            if (clip && clip->loop && !clip->events.empty() && IsGiven(clip->length) && speed > 0.0f)
                WarnIntervalBelowAFrame(fmt::format("state '{}': a pass of its markers", state.name),
                                        clip->length / speed, kMaxFiringsPerFrame, warnings);
        }
    if (GetComponent<SpriteRenderer>()) return;
    for (const AnimatorLayer& layer : controller->layers)
        for (const AnimatorState& state : layer.states)
            if (state.clip && !state.clip->spriteFrames.empty()) {
                warnings.push_back(
                    fmt::format("state '{}' shows sprite frames, but the object has no SpriteRenderer", state.name));
                // One such state is enough: the missing renderer is a single problem of the
                // object, so it is reported once.
                return;
            }
}

void Animator::OnEnable() {
    enabledFrame_ = Time::frameCount();
    // Creates the system if the world has none yet.
    World::Current().GetOrAddSystem<AnimatorSystem>().Add(this);
}

// Dropping the playback also stops an Advance whose marker disabled this animator. When enabled
// again, it starts from the default states and parameter values.
void Animator::OnDisable() {
    Unregister();
    ForgetPlayback();
}

void Animator::OnDestroy() { Unregister(); }

void Animator::Unregister() {
    // Negative means not registered, so OnDestroy may call this whether or not the animator was
    // enabled.
    if (systemIndex_ < 0) return;
    // Uses GetSystem rather than GetOrAddSystem, so leaving does not create a system just to be
    // removed from it.
    if (AnimatorSystem* system = World::Current().GetSystem<AnimatorSystem>()) system->Remove(this);
}

}  // namespace engine
