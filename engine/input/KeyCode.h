#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/reflection/EnumInfo.h"

namespace engine {

// A physical key or mouse button. Printable keys use their lower-case ASCII code, so values stay
// stable in content files that store them as numbers.
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    Keypad0 = 256,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod,
    KeypadDivide,
    KeypadMultiply,
    KeypadMinus,
    KeypadPlus,
    KeypadEnter,
    KeypadEquals,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    Numlock = 300,
    CapsLock,
    ScrollLock,
    RightShift,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
    RightCommand,
    LeftCommand,
    Mouse0 = 323,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Mouse5,
    Mouse6,
};

// Every key code is below this bound, so key states fit in a flat table.
inline constexpr int32_t kKeyCodeLimit = 330;
inline constexpr int kMouseButtonCount = 7;

// Key names are the lower-case texts of input settings and scripts: "a", "1", "space",
// "left ctrl", "up", "[0]" (keypad), "enter" (keypad enter), "f1", "mouse 0".
std::optional<KeyCode> KeyCodeFromName(std::string_view keyName);
// The key name of a code; empty for None.
std::string_view KeyNameOf(KeyCode key);

}  // namespace engine

template <>
struct engine::EnumTraits<engine::KeyCode> {
    static const EnumInfo& Info();
};
