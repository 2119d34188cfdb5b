/*
 * Turns queued SDL events into calls on the engine's input system, or into a request to quit. Pump
 * empties the queue through Handle, which switches on the event type, translates keys and buttons,
 * and flips positions so that y grows upward. Events without an engine counterpart are dropped.
 * The state kept between events is the finger table, two parallel vectors that turn SDL's finger
 * ids into small slot numbers: a slot is taken when a finger goes down, looked up while it moves
 * and freed when it lifts.
 */
#include "engine/sdl/SdlInputPump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// Relies on the engine numbering a run of keys consecutively, as SDL does: SDLK_F4 - SDLK_F1 is 3,
// so F1 plus 3 has to be F4.
KeyCode Offset(KeyCode base, int32_t by) { return static_cast<KeyCode>(static_cast<int32_t>(base) + by); }

// SDL gives printable keys their ASCII code, as the engine does: these are the ones it names.
bool IsEngineAsciiKey(int32_t key) {
    switch (key) {
        case SDLK_BACKSPACE:
        case SDLK_TAB:
        case SDLK_RETURN:
        case SDLK_ESCAPE:
        case SDLK_SPACE:
        case SDLK_QUOTE:
        case SDLK_COMMA:
        case SDLK_MINUS:
        case SDLK_PERIOD:
        case SDLK_SLASH:
        case SDLK_SEMICOLON:
        case SDLK_EQUALS:
        case SDLK_LEFTBRACKET:
        case SDLK_BACKSLASH:
        case SDLK_RIGHTBRACKET:
        case SDLK_BACKQUOTE:
        case SDLK_DELETE:
            return true;
        default:
            // SDL reports a letter key by its lower-case code even while Shift is held, so
            // upper-case codes need no test.
            return (key >= SDLK_0 && key <= SDLK_9) || (key >= SDLK_a && key <= SDLK_z);
    }
}

// SDL reports buttons from 1 (left, middle, right, X1, X2); the engine counts from 0 as left,
// right, middle, then the extra buttons.
int MouseButtonFor(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // X1 is 4 in SDL and becomes 3; X2 is 5 and becomes 4. The upper bound amounts to
            // button - 1 < kMouseButtonCount, so the result stays a valid index. Other buttons
            // give -1, which Handle drops.
            return button >= SDL_BUTTON_X1 && button < SDL_BUTTON_X1 + kMouseButtonCount - 3 ? button - 1 : -1;
    }
}

}  // namespace

KeyCode SdlInputPump::KeyFor(int32_t sdlKey) {
    if (IsEngineAsciiKey(sdlKey)) return static_cast<KeyCode>(sdlKey);
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return Offset(KeyCode::F1, sdlKey - SDLK_F1);
    // SDL's codes for F13 onward do not follow on from F12, so this run needs a base of its own.
    if (sdlKey >= SDLK_F13 && sdlKey <= SDLK_F15) return Offset(KeyCode::F13, sdlKey - SDLK_F13);
    // SDL places keypad 0 after keypad 9, not before 1, so it cannot join this run and has a case
    // below.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) return Offset(KeyCode::Keypad1, sdlKey - SDLK_KP_1);
    switch (sdlKey) {
        case SDLK_CLEAR:
            return KeyCode::Clear;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS:
            return KeyCode::KeypadEquals;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_NUMLOCKCLEAR:
            return KeyCode::Numlock;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK:
            return KeyCode::ScrollLock;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RGUI:
            return KeyCode::RightCommand;
        case SDLK_LGUI:
            return KeyCode::LeftCommand;
        default:
            return KeyCode::None;
    }
}

// SDL_PollEvent also gathers pending input from the system, so this has to run on the thread that
// started SDL's video.
void SdlInputPump::Pump(InputSystem& input, int32_t width, int32_t height) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, input, width, height);
}

void SdlInputPump::Handle(const SDL_Event& event, InputSystem& input, int32_t width, int32_t height) {
    // SDL counts rows from the top: the pixel in row r from the top is row height - 1 - r from
    // the bottom.
    const auto mousePosition = [height](int32_t x, int32_t y) {
        // With a height of 720, row 0 becomes 719 and row 719 becomes 0.
        return Vector2(static_cast<float>(x), static_cast<float>(height - 1 - y));
    };
    // SDL gives finger positions as fractions of the window, from the top, so they are scaled to
    // pixels: in 1280x720, (0.25, 0.25) becomes (320, 540).
    const auto fingerPosition = [width, height](float x, float y) {
        return Vector2(x * static_cast<float>(width), (1.0f - y) * static_cast<float>(height));
    };
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            // SDL sends SDL_QUIT by itself only once the last window closes; here a close request
            // on one window is enough.
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key keeps sending SDL_KEYDOWN marked as a repeat; passing those on would
            // press a key that is already down.
            if (event.key.repeat) break;
            const KeyCode key = KeyFor(event.key.keysym.sym);
            if (key == KeyCode::None) break;
            if (event.type == SDL_KEYDOWN)
                input.PressKey(key);
            else
                input.ReleaseKey(key);
            break;
        }
        case SDL_MOUSEMOTION:
            input.MoveMouse(mousePosition(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = MouseButtonFor(event.button.button);
            // Leaves before the mouse is moved, so an unmapped button changes nothing at all.
            if (button < 0) break;
            // A click may come without a motion before it (a touch screen, a window just focused).
            input.MoveMouse(mousePosition(event.button.x, event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.PressMouse(button);
            else
                input.ReleaseMouse(button);
            break;
        }
        case SDL_FINGERDOWN: {
            const int32_t finger = FingerIdFor(event.tfinger.fingerId, true);
            input.TouchBegan(finger, fingerPosition(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            const int32_t finger = FingerIdFor(event.tfinger.fingerId, false);
            // A motion whose finger never went down here has no slot, and is ignored.
            if (finger >= 0) input.TouchMoved(finger, fingerPosition(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            const int32_t finger = FingerIdFor(event.tfinger.fingerId, false);
            if (finger < 0) break;
            input.TouchEnded(finger, fingerPosition(event.tfinger.x, event.tfinger.y));
            // Freed only after TouchEnded has used the id; from here on the next finger down may
            // get it.
            ReleaseFinger(finger);
            break;
        }
        default:
            break;
    }
}

// Returns the slot already held by this SDL finger; failing that, the lowest free slot if
// `allocate` is set, or -1. With three fingers on 0, 1 and 2, lifting the second frees 1 for the
// next finger while the third keeps 2.
int32_t SdlInputPump::FingerIdFor(int64_t sdlFinger, bool allocate) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == sdlFinger) return static_cast<int32_t>(i);
    if (!allocate) return -1;
    const auto freeSlot = std::find(fingerUsed_.begin(), fingerUsed_.end(), false);
    const auto slot = static_cast<std::size_t>(freeSlot - fingerUsed_.begin());
    // With no free slot, find returns the end and the slot equals the size. Both vectors then grow
    // together, as the shared index needs them to be equally long.
    if (slot == fingers_.size()) {
        fingers_.push_back(sdlFinger);
        fingerUsed_.push_back(true);
    } else {
        fingers_[slot] = sdlFinger;
        fingerUsed_[slot] = true;
    }
    return static_cast<int32_t>(slot);
}

// The slot is only marked free: erasing it would shift the ids of fingers still down. Its old SDL
// id stays behind, which is why FingerIdFor checks the used flag before comparing ids.
void SdlInputPump::ReleaseFinger(int32_t fingerId) {
    if (fingerId >= 0 && static_cast<std::size_t>(fingerId) < fingerUsed_.size())
        fingerUsed_[static_cast<std::size_t>(fingerId)] = false;
}

}  // namespace engine
