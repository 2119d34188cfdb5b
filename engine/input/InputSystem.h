#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ProjectSettings.h"

namespace engine {

class AssetDatabase;
class World;

// The input state of one world. Devices, scripts and tests queue events at any time; each frame
// start applies everything queued since the previous one, so every component sees the same
// input for the whole frame.
//
// Frame rules:
// - "Down" and "Up" hold for exactly the frame that applied the event. A key pressed and
//   released before one frame reads Down and Up in that frame and is not held; a release and a
//   press of a held key read Up, Down and held. A press of a held key or a release of a free key
//   changes nothing.
// - A touch reads Began for one whole frame: events of its finger that arrive after its Began, in
//   the same batch, wait for the next frame. Otherwise the last event wins (moved then ended reads
//   Ended) and movement adds up. An ended or cancelled touch stays visible in its last frame.
// - Axes advance once per frame with the unscaled frame time, so menus keep working while the
//   game is paused.
// - Axes come from the project's input settings, or the six standard ones ("Horizontal",
//   "Vertical", "Jump", "Submit", "Cancel", "Fire1") when the project lists none.
class InputSystem final : public WorldSystem {
public:
    InputSystem();

    static std::vector<InputAxisSettings> DefaultAxes();

    // Axes from the project settings (or the defaults); called again automatically when the
    // world gets a different asset database.
    void ReloadAxes();
    // Replaces the axes for good: later asset databases no longer change them.
    void SetAxes(std::vector<InputAxisSettings> axes);

    // Injection: applied at the next frame start.
    void PressKey(std::string_view keyName);
    void PressKey(KeyCode key);
    void ReleaseKey(std::string_view keyName);
    void ReleaseKey(KeyCode key);
    void MoveMouse(Vector2 position);
    void PressMouse(int button);
    void ReleaseMouse(int button);
    void TouchBegan(int32_t fingerId, Vector2 position);
    void TouchMoved(int32_t fingerId, Vector2 position);
    void TouchEnded(int32_t fingerId, Vector2 position);
    void TouchCanceled(int32_t fingerId, Vector2 position);
    void Queue(const InputEvent& event);

    // Replays a script from the next frame on, replacing any script still playing. The path form
    // logs one error per fault and keeps the current script when the file is refused.
    void PlayScript(InputScript script);
    bool PlayScript(const std::filesystem::path& file);
    void StopScript();
    bool IsPlayingScript() const { return script_.has_value(); }

    // An unknown axis or button name answers 0 / false and logs one error per name.
    float GetAxis(std::string_view axisName);
    float GetAxisRaw(std::string_view axisName);
    bool GetButton(std::string_view buttonName);
    bool GetButtonDown(std::string_view buttonName);
    bool GetButtonUp(std::string_view buttonName);

    bool GetKey(KeyCode key) const { return HasFlag(key, kHeld); }
    bool GetKeyDown(KeyCode key) const { return HasFlag(key, kDown); }
    bool GetKeyUp(KeyCode key) const { return HasFlag(key, kUp); }
    // Unknown key names answer false and log one error per name.
    bool GetKey(std::string_view keyName);
    bool GetKeyDown(std::string_view keyName);
    bool GetKeyUp(std::string_view keyName);

    // Buttons 0 (left), 1 (right), 2 (middle) up to 6; others answer false.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return Vector3(mousePosition_); }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // An index outside [0, touchCount()) answers a default touch (finger -1, Canceled) and logs.
    Touch GetTouch(int index) const;

    bool anyKey() const { return heldCount_ > 0; }
    bool anyKeyDown() const { return anyKeyDown_; }

    void OnFrameStart() override;

private:
    static constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4;

    struct Axis {
        InputAxisSettings settings;
        KeyCode negative = KeyCode::None, positive = KeyCode::None;
        KeyCode altNegative = KeyCode::None, altPositive = KeyCode::None;
        float value = 0.0f;
        float raw = 0.0f;
        bool AnyKey(const InputSystem& input, uint8_t flag) const;
    };
    struct TouchState {
        Touch touch;
        double lastChange = 0.0;
        bool changedThisFrame = false;
    };

    bool HasFlag(KeyCode key, uint8_t flag) const;
    std::optional<KeyCode> ResolveKey(std::string_view keyName);
    const Axis* FindAxis(std::string_view axisName);
    bool ButtonFlag(std::string_view buttonName, uint8_t flag);
    void ReportUnknown(std::string_view kind, std::string_view name);

    void AdvanceScript(const World& world);
    void Apply(const InputEvent& event);
    void ApplyKey(KeyCode key, bool down);
    // False when the event must wait for the next frame.
    bool ApplyTouch(const InputEvent& event, double now);
    void BuildAxes(std::vector<InputAxisSettings> settings);
    void UpdateAxes(float deltaTime);

    std::vector<Axis> axes_;
    const AssetDatabase* axesSource_ = nullptr;
    bool axesFixed_ = false;

    std::array<uint8_t, kKeyCodeLimit> keys_{};
    int heldCount_ = 0;
    bool anyKeyDown_ = false;

    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    std::vector<TouchState> touches_;
    double lastTapTime_ = -1.0e9;
    Vector2 lastTapPosition_;
    int32_t lastTapCount_ = 0;

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> batch_;
    std::vector<InputEvent> waiting_;  // touch events held over to the next frame
    std::vector<int32_t> heldFingers_;

    std::optional<InputScript> script_;
    std::size_t scriptNext_ = 0;
    double scriptStart_ = 0.0;

    std::vector<std::string> reported_;
};

}  // namespace engine
