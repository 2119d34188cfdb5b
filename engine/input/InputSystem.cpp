/*
 * Turns key, mouse and touch events into input state that stays fixed between two frame starts,
 * and answers queries from it. The injection methods only append to a queue. OnFrameStart drops
 * the one-frame state, joins held-over touch events, due script events and the queue into one
 * batch, applies it in order and then moves the axes. Keys and mouse buttons share one array of
 * flag bytes, and named axes and buttons are looked up on top of it. Script events follow game
 * time, while touches and axes follow the unscaled clock.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

// Frame clocks add up float frame times in double; a script time of 0.5 reached by 25 frames of
// 0.02 s would otherwise come one frame late.
constexpr double kScriptTimeTolerance = 1e-5;
// A new touch counts as another tap of the previous one when it begins this soon after, and
// this close to, where the previous one ended.
constexpr double kMultiTapSeconds = 0.5;
constexpr float kMultiTapPixels = 50.0f;

// Settings without a parameter here, such as `dead`, `snap`, `invert` and `type`, keep the
// defaults of InputAxisSettings.
InputAxisSettings KeyAxis(std::string name, std::string negative, std::string positive, std::string altNegative,
                          std::string altPositive, float gravity, float sensitivity) {
    InputAxisSettings axis;
    axis.name = std::move(name);
    axis.negativeButton = std::move(negative);
    axis.positiveButton = std::move(positive);
    axis.altNegativeButton = std::move(altNegative);
    axis.altPositiveButton = std::move(altPositive);
    axis.gravity = gravity;
    axis.sensitivity = sensitivity;
    return axis;
}

bool IsTouchEvent(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::TouchBegan || kind == InputEvent::Kind::TouchMoved ||
           kind == InputEvent::Kind::TouchEnded || kind == InputEvent::Kind::TouchCanceled;
}

// A finished touch stays in `touches_` until the next frame start, so finding a finger in the list
// does not mean it is still down.
bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Relies on the mouse buttons having consecutive key codes from Mouse0. There is no range check
// here, so callers test the button number first.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button); }

}  // namespace

// Gives the world usable axes before its first frame. If no asset database exists yet, the source
// stays null and OnFrameStart reloads once one appears.
InputSystem::InputSystem() { ReloadAxes(); }

// A rate of 3 takes a third of a second to go from 0 to 1. A rate of 1000 gets there within one
// frame of 1 ms or longer, so those axes act as switches.
std::vector<InputAxisSettings> InputSystem::DefaultAxes() {
    return {
        KeyAxis("Horizontal", "left", "right", "a", "d", 3.0f, 3.0f),
        KeyAxis("Vertical", "down", "up", "s", "w", 3.0f, 3.0f),
        KeyAxis("Jump", "", "space", "", "", 1000.0f, 1000.0f),
        KeyAxis("Submit", "", "return", "", "enter", 1000.0f, 1000.0f),
        KeyAxis("Cancel", "", "escape", "", "", 1000.0f, 1000.0f),
        KeyAxis("Fire1", "", "left ctrl", "", "mouse 0", 1000.0f, 1000.0f),
    };
}

// ---------------------------------------------------------------------------------------------
// Axes

void InputSystem::ReloadAxes() {
    // Stored even when null, because OnFrameStart compares against this pointer to notice a new,
    // replaced or removed database.
    axesSource_ = World::FindSystem<AssetDatabase>();
    std::vector<InputAxisSettings> settings;
    if (axesSource_) settings = axesSource_->settings().input.axes;
    BuildAxes(settings.empty() ? DefaultAxes() : std::move(settings));
}

void InputSystem::SetAxes(std::vector<InputAxisSettings> axes) {
    // Turns off only the automatic reload in OnFrameStart; a direct call to ReloadAxes still
    // replaces these axes.
    axesFixed_ = true;
    BuildAxes(std::move(axes));
}

void InputSystem::BuildAxes(std::vector<InputAxisSettings> settings) {
    // Every axis starts again with value 0, so a key held across a rebuild ramps up anew. Pointers
    // returned earlier by FindAxis become invalid here.
    axes_.clear();
    for (InputAxisSettings& setting : settings) {
        Axis axis;
        // An empty name means "no button" and is silent. An unknown name is logged and leaves just
        // that one button unbound, so the rest of the axis keeps working.
        const auto bind = [&](const std::string& keyName, const char* field) {
            if (keyName.empty()) return KeyCode::None;
            if (auto key = KeyCodeFromName(keyName)) return *key;
            Log::Error("Input axis '{}': {} '{}' is not a key name; the button stays unbound", setting.name, field,
                       keyName);
            return KeyCode::None;
        };
        axis.negative = bind(setting.negativeButton, "negativeButton");
        axis.positive = bind(setting.positiveButton, "positiveButton");
        axis.altNegative = bind(setting.altNegativeButton, "altNegativeButton");
        axis.altPositive = bind(setting.altPositiveButton, "altPositiveButton");
        // Moved last: the binds above still read the key names and the axis name out of `setting`.
        axis.settings = std::move(setting);
        axes_.push_back(std::move(axis));
    }
}

// Unbound buttons need no test here, since HasFlag answers false for KeyCode::None.
bool InputSystem::Axis::AnyKey(const InputSystem& input, uint8_t flag) const {
    return input.HasFlag(negative, flag) || input.HasFlag(positive, flag) || input.HasFlag(altNegative, flag) ||
           input.HasFlag(altPositive, flag);
}

// Keyboard axes move towards the pressed direction at `sensitivity` per second and back to 0 at
// `gravity` per second; with `snap` a press of the opposite direction starts from 0. Both
// directions held cancel out. Values below `dead` in magnitude read as 0.
void InputSystem::UpdateAxes(float deltaTime) {
    for (Axis& axis : axes_) {
        const InputAxisSettings& s = axis.settings;
        float target = 0.0f;
        switch (s.type) {
            case AxisType::KeyOrMouseButton: {
                // The main and alternative buttons count once per direction: holding "right" and
                // "d" together still gives 1, not 2.
                const bool positive = HasFlag(axis.positive, kHeld) || HasFlag(axis.altPositive, kHeld);
                const bool negative = HasFlag(axis.negative, kHeld) || HasFlag(axis.altNegative, kHeld);
                target = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
                if (s.invert) target = -target;
                axis.raw = target;
                if (target != 0.0f) {
                    // The product is negative only when value and target point in opposite
                    // directions. With value 0.6, target -1, sensitivity 3 and a 0.02 s frame,
                    // snap gives 0 and then -0.06; without it the value only falls to 0.54.
                    if (s.snap && axis.value * target < 0.0f) axis.value = 0.0f;
                    axis.value = Mathf::MoveTowards(axis.value, target, s.sensitivity * deltaTime);
                } else {
                    axis.value = Mathf::MoveTowards(axis.value, 0.0f, s.gravity * deltaTime);
                }
                break;
            }
            case AxisType::MouseMovement: {
                // Axis 0 is horizontal, 1 vertical: this frame's movement in pixels, scaled.
                const float delta = s.axis == 0 ? mouseDelta_.x : (s.axis == 1 ? mouseDelta_.y : 0.0f);
                // Not multiplied by the frame time, because the delta already is the whole
                // movement of this frame. The result is not limited to -1..1: 12 pixels at
                // sensitivity 0.5 read 6.
                target = delta * s.sensitivity * (s.invert ? -1.0f : 1.0f);
                axis.raw = target;
                axis.value = target;
                break;
            }
            case AxisType::JoystickAxis:
                // No joystick source exists yet.
                axis.raw = 0.0f;
                axis.value = 0.0f;
                break;
        }
    }
}

const InputSystem::Axis* InputSystem::FindAxis(std::string_view axisName) {
    // Several entries may share a name (keyboard and mouse for "Fire1"); the strongest wins.
    const Axis* best = nullptr;
    // Compares the smoothed values before `dead` is applied. On a tie the earlier entry stays, as
    // the comparison is strict.
    for (const Axis& axis : axes_)
        if (axis.settings.name == axisName && (!best || std::fabs(axis.value) > std::fabs(best->value))) best = &axis;
    if (!best) ReportUnknown("axis", axisName);
    return best;
}

float InputSystem::GetAxis(std::string_view axisName) {
    const Axis* axis = FindAxis(axisName);
    if (!axis) return 0.0f;
    // `dead` affects only what is returned; the stored value keeps moving underneath, so a slow
    // ramp still gets out of the dead range.
    return std::fabs(axis->value) < axis->settings.dead ? 0.0f : axis->value;
}

float InputSystem::GetAxisRaw(std::string_view axisName) {
    // Searches by itself because FindAxis picks by smoothed value. If one entry was just released
    // (value 0.9, raw 0) and another just pressed (value 0.06, raw 1), FindAxis would choose the
    // first and the raw answer would be 0 instead of 1.
    float best = 0.0f;
    bool found = false;
    for (const Axis& axis : axes_)
        if (axis.settings.name == axisName) {
            found = true;
            if (std::fabs(axis.raw) > std::fabs(best)) best = axis.raw;
        }
    if (!found) ReportUnknown("axis", axisName);
    return best;
}

// `found` tells a known button that is not pressed from a name that does not exist; only the
// latter is reported. Any axis name works as a button, with either direction counting.
bool InputSystem::ButtonFlag(std::string_view buttonName, uint8_t flag) {
    bool found = false;
    for (const Axis& axis : axes_)
        if (axis.settings.name == buttonName) {
            found = true;
            if (axis.AnyKey(*this, flag)) return true;
        }
    if (!found) ReportUnknown("button", buttonName);
    return false;
}

bool InputSystem::GetButton(std::string_view buttonName) { return ButtonFlag(buttonName, kHeld); }
bool InputSystem::GetButtonDown(std::string_view buttonName) { return ButtonFlag(buttonName, kDown); }
bool InputSystem::GetButtonUp(std::string_view buttonName) { return ButtonFlag(buttonName, kUp); }

void InputSystem::ReportUnknown(std::string_view kind, std::string_view name) {
    // The kind is part of the key, so a name missing both as an axis and as a button is logged
    // once for each.
    std::string key = std::string(kind) + ':' + std::string(name);
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(std::move(key));
    if (kind == "key")
        Log::Error("Input key '{}' does not exist; key names are lower case, like \"a\", \"space\" or \"left ctrl\"",
                   name);
    else
        Log::Error("Input {} '{}' is not set up in the project's input settings", kind, name);
}

// ---------------------------------------------------------------------------------------------
// Keys, mouse, touches

bool InputSystem::HasFlag(KeyCode key, uint8_t flag) const {
    // The range test keeps a key code outside the table from indexing past `keys_`; such a key
    // simply reads as not pressed.
    const auto index = static_cast<int32_t>(key);
    if (key == KeyCode::None || index < 0 || index >= kKeyCodeLimit) return false;
    return (keys_[static_cast<std::size_t>(index)] & flag) != 0;
}

std::optional<KeyCode> InputSystem::ResolveKey(std::string_view keyName) {
    auto key = KeyCodeFromName(keyName);
    if (!key) ReportUnknown("key", keyName);
    return key;
}

bool InputSystem::GetKey(std::string_view keyName) {
    auto key = ResolveKey(keyName);
    return key && GetKey(*key);
}
bool InputSystem::GetKeyDown(std::string_view keyName) {
    auto key = ResolveKey(keyName);
    return key && GetKeyDown(*key);
}
bool InputSystem::GetKeyUp(std::string_view keyName) {
    auto key = ResolveKey(keyName);
    return key && GetKeyUp(*key);
}

bool InputSystem::GetMouseButton(int button) const {
    // The range test must come before MouseKey, which would otherwise turn a bad number into the
    // code of something else.
    return button >= 0 && button < kMouseButtonCount && GetKey(MouseKey(button));
}
bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtonCount && GetKeyDown(MouseKey(button));
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtonCount && GetKeyUp(MouseKey(button));
}

// The index is a place in this frame's list, not a finger id. Places shift when finished touches
// are erased, so follow a touch across frames by its `fingerId`.
Touch InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        Log::Error("Input.GetTouch({}): there are {} touches this frame", index, touchCount());
        return Touch{};
    }
    return touches_[static_cast<std::size_t>(index)].touch;
}

// ---------------------------------------------------------------------------------------------
// Injection

void InputSystem::Queue(const InputEvent& event) { queued_.push_back(event); }

void InputSystem::PressKey(KeyCode key) { Queue(InputEvent::Key(InputEvent::Kind::KeyDown, key)); }
void InputSystem::ReleaseKey(KeyCode key) { Queue(InputEvent::Key(InputEvent::Kind::KeyUp, key)); }
void InputSystem::PressKey(std::string_view keyName) {
    // The name is resolved at the call, not at the frame start, so an unknown one is logged at
    // once and queues nothing.
    if (auto key = ResolveKey(keyName)) PressKey(*key);
}
void InputSystem::ReleaseKey(std::string_view keyName) {
    if (auto key = ResolveKey(keyName)) ReleaseKey(*key);
}

void InputSystem::PressMouse(int button) {
    if (button < 0 || button >= kMouseButtonCount) {
        Log::Error("Input: mouse button {} does not exist (0..{})", button, kMouseButtonCount - 1);
        return;
    }
    PressKey(MouseKey(button));
}
void InputSystem::ReleaseMouse(int button) {
    if (button < 0 || button >= kMouseButtonCount) {
        Log::Error("Input: mouse button {} does not exist (0..{})", button, kMouseButtonCount - 1);
        return;
    }
    ReleaseKey(MouseKey(button));
}

void InputSystem::MoveMouse(Vector2 position) { Queue(InputEvent::Pointer(InputEvent::Kind::MouseMove, 0, position)); }
void InputSystem::TouchBegan(int32_t fingerId, Vector2 position) {
    Queue(InputEvent::Pointer(InputEvent::Kind::TouchBegan, fingerId, position));
}
void InputSystem::TouchMoved(int32_t fingerId, Vector2 position) {
    Queue(InputEvent::Pointer(InputEvent::Kind::TouchMoved, fingerId, position));
}
void InputSystem::TouchEnded(int32_t fingerId, Vector2 position) {
    Queue(InputEvent::Pointer(InputEvent::Kind::TouchEnded, fingerId, position));
}
void InputSystem::TouchCanceled(int32_t fingerId, Vector2 position) {
    Queue(InputEvent::Pointer(InputEvent::Kind::TouchCanceled, fingerId, position));
}

// ---------------------------------------------------------------------------------------------
// Scripts

void InputSystem::PlayScript(InputScript script) {
    script_ = std::move(script);
    scriptNext_ = 0;
    // Event times count from this moment, on the same clock AdvanceScript reads. When that clock
    // stands still, so does the script.
    scriptStart_ = World::Current().time().time;
}

bool InputSystem::PlayScript(const std::filesystem::path& file) {
    ContentErrors errors;
    std::optional<InputScript> script = InputScript::Load(file, errors);
    if (!script) {
        for (const ContentError& error : errors) Log::Error(error.ToString());
        return false;
    }
    PlayScript(std::move(*script));
    return true;
}

// Nothing already applied is undone: a key the script pressed stays held until a release arrives.
void InputSystem::StopScript() { script_.reset(); }

void InputSystem::AdvanceScript(const World& world) {
    if (!script_) return;
    const double elapsed = world.time().time - scriptStart_ + kScriptTimeTolerance;
    const auto& events = script_->events();
    // Takes all events that are due, so a long frame skips none. Stopping at the first later one
    // relies on the times not decreasing.
    while (scriptNext_ < events.size() && events[scriptNext_].time <= elapsed)
        batch_.push_back(events[scriptNext_++].event);
    // `events` refers into `script_`, so it must not be used after this reset. An empty script
    // also ends here.
    if (scriptNext_ == events.size()) script_.reset();
}

// ---------------------------------------------------------------------------------------------
// The frame

void InputSystem::OnFrameStart() {
    const World& world = World::Current();
    if (!axesFixed_ && World::FindSystem<AssetDatabase>() != axesSource_) ReloadAxes();

    // Clears Down and Up but keeps held: a key pressed last frame goes from 3 to 1.
    for (uint8_t& state : keys_) state &= kHeld;
    anyKeyDown_ = false;
    mouseDelta_ = Vector2::zero();
    // Must run before the batch, so that a finger lifted last frame can begin a new touch in this
    // one.
    std::erase_if(touches_, [](const TouchState& t) { return IsFinished(t.touch.phase); });
    const double now = world.time().unscaledTime;
    for (TouchState& t : touches_) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = Vector2::zero();
        t.touch.deltaTime = static_cast<float>(now - t.lastChange);
        t.changedThisFrame = false;
    }

    // Held-over touch events first, then the script's, then what was injected: arrival order.
    batch_.clear();
    // Leaves `waiting_` empty, so the loop below can collect events for the next frame there while
    // it walks `batch_`.
    batch_.swap(waiting_);
    AdvanceScript(world);
    batch_.insert(batch_.end(), queued_.begin(), queued_.end());
    queued_.clear();

    heldFingers_.clear();
    for (const InputEvent& event : batch_) {
        if (IsTouchEvent(event.kind)) {
            // Once one event of a finger waits, its later ones must wait too, or they would
            // overtake it. For began, moved, ended in one batch, began applies now and the other
            // two follow next frame, which then reads Ended.
            const bool held = std::find(heldFingers_.begin(), heldFingers_.end(), event.fingerId) != heldFingers_.end();
            if (held || !ApplyTouch(event, now)) {
                if (!held) heldFingers_.push_back(event.fingerId);
                waiting_.push_back(event);
            }
        } else {
            Apply(event);
        }
    }

    // Runs after the batch, so a key pressed in this frame already moves its axis and the mouse
    // movement is complete.
    UpdateAxes(world.time().unscaledDeltaTime);
}

void InputSystem::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::KeyDown:
            ApplyKey(event.key, true);
            break;
        case InputEvent::Kind::KeyUp:
            ApplyKey(event.key, false);
            break;
        case InputEvent::Kind::MouseMove:
            // Adds up to the net movement, not the path: going from x 10 to 15 and then to 12
            // gives 5 - 3 = 2.
            mouseDelta_ = mouseDelta_ + (event.position - mousePosition_);
            mousePosition_ = event.position;
            break;
        default:
            break;
    }
}

void InputSystem::ApplyKey(KeyCode key, bool down) {
    const auto index = static_cast<int32_t>(key);
    if (key == KeyCode::None || index < 0 || index >= kKeyCodeLimit) return;
    uint8_t& state = keys_[static_cast<std::size_t>(index)];
    const bool held = (state & kHeld) != 0;
    // Flags add up within a frame. A free key pressed and released goes 0, 3, 6 (Down and Up); a
    // held key released and pressed goes 1, 4, 7 (all three). Changing `heldCount_` only on real
    // transitions keeps repeated presses from upsetting anyKey.
    if (down && !held) {
        state |= kHeld | kDown;
        ++heldCount_;
        anyKeyDown_ = true;
    } else if (!down && held) {
        state = static_cast<uint8_t>((state & ~kHeld) | kUp);
        --heldCount_;
    }
}

// True means the event is used up, even if it was ignored with a warning; false sends it to
// `waiting_`.
bool InputSystem::ApplyTouch(const InputEvent& event, double now) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const TouchState& t) { return t.touch.fingerId == event.fingerId; });
    if (event.kind == InputEvent::Kind::TouchBegan) {
        if (it != touches_.end()) {
            // The same finger lifted in this frame: its new touch starts in the next one.
            if (IsFinished(it->touch.phase)) return false;
            Log::Warning("Input: finger {} began while already down; ignored", event.fingerId);
            return true;
        }
        TouchState state;
        state.touch.fingerId = event.fingerId;
        state.touch.position = event.position;
        state.touch.phase = TouchPhase::Began;
        // Any finger can continue a tap. After a first tap ending at (100, 100), a touch 0.3 s
        // later at (130, 140) is exactly 50 pixels away and gets tap count 2. The far negative
        // start value of `lastTapTime_` makes the first touch count 1.
        const bool repeat = now - lastTapTime_ <= kMultiTapSeconds &&
                            Vector2::Distance(event.position, lastTapPosition_) <= kMultiTapPixels;
        state.touch.tapCount = repeat ? lastTapCount_ + 1 : 1;
        state.lastChange = now;
        state.changedThisFrame = true;
        touches_.push_back(state);
        return true;
    }
    if (it == touches_.end() || IsFinished(it->touch.phase)) {
        Log::Warning("Input: finger {} is not down; its event is ignored", event.fingerId);
        return true;
    }
    TouchState& state = *it;
    // The next frame start sets the phase to Stationary and clears `changedThisFrame`, so the
    // waiting event passes this test then.
    if (state.changedThisFrame && state.touch.phase == TouchPhase::Began) return false;
    state.touch.deltaPosition = state.touch.deltaPosition + (event.position - state.touch.position);
    state.touch.position = event.position;
    // Only the first change in a frame sets the time. A second one would compute `now - now` and
    // overwrite it with 0.
    if (!state.changedThisFrame) {
        state.touch.deltaTime = static_cast<float>(now - state.lastChange);
        state.lastChange = now;
        state.changedThisFrame = true;
    }
    switch (event.kind) {
        case InputEvent::Kind::TouchMoved:
            state.touch.phase = TouchPhase::Moved;
            break;
        case InputEvent::Kind::TouchEnded:
            state.touch.phase = TouchPhase::Ended;
            // Only an ended touch is remembered as a tap; a canceled one leaves the previous tap
            // in place.
            lastTapTime_ = now;
            lastTapPosition_ = event.position;
            lastTapCount_ = state.touch.tapCount;
            break;
        default:
            state.touch.phase = TouchPhase::Canceled;
            break;
    }
    return true;
}

}  // namespace engine
