/*
 * Maps key codes to their text forms and back, and lists them for reflection, all from one table
 * of code, enumerator name and key name. The table is built on first use and never changes
 * afterwards, which lets the lookups hand out views and references into it. Both lookup directions
 * are linear scans that stop at the first match, so codes and key names need to stay unique for a
 * round trip to work.
 */
#include "engine/input/KeyCode.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// One row per key: enumName is the C++ enumerator text reported to reflection, keyName the text
// matched against settings and scripts.
struct KeyEntry {
    KeyCode code;
    std::string enumName;
    std::string keyName;
};

// Irregular keys are listed by hand and the regular runs are appended by loops. A new enumerator
// needs a row here, otherwise neither the lookups nor the reflection data know it.
std::vector<KeyEntry> BuildKeyTable() {
    std::vector<KeyEntry> table = {
        {KeyCode::None, "None", ""},
        {KeyCode::Backspace, "Backspace", "backspace"},
        {KeyCode::Tab, "Tab", "tab"},
        {KeyCode::Clear, "Clear", "clear"},
        {KeyCode::Return, "Return", "return"},
        {KeyCode::Pause, "Pause", "pause"},
        {KeyCode::Escape, "Escape", "escape"},
        {KeyCode::Space, "Space", "space"},
        {KeyCode::Quote, "Quote", "'"},
        {KeyCode::Comma, "Comma", ","},
        {KeyCode::Minus, "Minus", "-"},
        {KeyCode::Period, "Period", "."},
        {KeyCode::Slash, "Slash", "/"},
        {KeyCode::Semicolon, "Semicolon", ";"},
        {KeyCode::Equals, "Equals", "="},
        {KeyCode::LeftBracket, "LeftBracket", "["},
        {KeyCode::Backslash, "Backslash", "\\"},
        {KeyCode::RightBracket, "RightBracket", "]"},
        {KeyCode::BackQuote, "BackQuote", "`"},
        {KeyCode::Delete, "Delete", "delete"},
        {KeyCode::KeypadPeriod, "KeypadPeriod", "[.]"},
        {KeyCode::KeypadDivide, "KeypadDivide", "[/]"},
        {KeyCode::KeypadMultiply, "KeypadMultiply", "[*]"},
        {KeyCode::KeypadMinus, "KeypadMinus", "[-]"},
        {KeyCode::KeypadPlus, "KeypadPlus", "[+]"},
        {KeyCode::KeypadEnter, "KeypadEnter", "enter"},
        {KeyCode::KeypadEquals, "KeypadEquals", "[=]"},
        {KeyCode::UpArrow, "UpArrow", "up"},
        {KeyCode::DownArrow, "DownArrow", "down"},
        {KeyCode::RightArrow, "RightArrow", "right"},
        {KeyCode::LeftArrow, "LeftArrow", "left"},
        {KeyCode::Insert, "Insert", "insert"},
        {KeyCode::Home, "Home", "home"},
        {KeyCode::End, "End", "end"},
        {KeyCode::PageUp, "PageUp", "page up"},
        {KeyCode::PageDown, "PageDown", "page down"},
        {KeyCode::Numlock, "Numlock", "numlock"},
        {KeyCode::CapsLock, "CapsLock", "caps lock"},
        {KeyCode::ScrollLock, "ScrollLock", "scroll lock"},
        {KeyCode::RightShift, "RightShift", "right shift"},
        {KeyCode::LeftShift, "LeftShift", "left shift"},
        {KeyCode::RightControl, "RightControl", "right ctrl"},
        {KeyCode::LeftControl, "LeftControl", "left ctrl"},
        {KeyCode::RightAlt, "RightAlt", "right alt"},
        {KeyCode::LeftAlt, "LeftAlt", "left alt"},
        {KeyCode::RightCommand, "RightCommand", "right cmd"},
        {KeyCode::LeftCommand, "LeftCommand", "left cmd"},
    };
    // Steps through a run by number, so the enumerators of each run must stay consecutive in the
    // header.
    const auto offset = [](KeyCode base, int i) { return static_cast<KeyCode>(static_cast<int32_t>(base) + i); };
    // For i = 7 this adds code 55 as "Alpha7" / "7" and code 263 as "Keypad7" / "[7]".
    for (int i = 0; i < 10; ++i) {
        table.push_back({offset(KeyCode::Alpha0, i), fmt::format("Alpha{}", i), fmt::format("{}", i)});
        table.push_back({offset(KeyCode::Keypad0, i), fmt::format("Keypad{}", i), fmt::format("[{}]", i)});
    }
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('a' + i);
        table.push_back({offset(KeyCode::A, i), std::string(1, static_cast<char>('A' + i)), std::string(1, letter)});
    }
    // Names count from 1 while the offset counts from 0: i = 4 gives code 286, "F5" and "f5".
    for (int i = 0; i < 15; ++i)
        table.push_back({offset(KeyCode::F1, i), fmt::format("F{}", i + 1), fmt::format("f{}", i + 1)});
    for (int i = 0; i < kMouseButtonCount; ++i)
        table.push_back({offset(KeyCode::Mouse0, i), fmt::format("Mouse{}", i), fmt::format("mouse {}", i)});
    return table;
}

// The function-local static is initialised once, even when several threads make the first call
// together.
const std::vector<KeyEntry>& KeyTable() {
    static const std::vector<KeyEntry> table = BuildKeyTable();
    return table;
}

}  // namespace

// The match is exact and case-sensitive: "a" is found, "A" is not.
std::optional<KeyCode> KeyCodeFromName(std::string_view keyName) {
    if (keyName.empty()) return std::nullopt;
    for (const KeyEntry& entry : KeyTable())
        if (entry.keyName == keyName) return entry.code;
    return std::nullopt;
}

// The view points into the static table, so the caller does not own the text. A code without a row
// gives an empty view.
std::string_view KeyNameOf(KeyCode key) {
    for (const KeyEntry& entry : KeyTable())
        if (entry.code == key) return entry.keyName;
    return {};
}

// The parameter's value is ignored; its type alone selects this overload. Values appear in table
// order, not numeric order: the digits and letters follow the hand-listed keys.
const EnumInfo& DescribeEnum(KeyCode) {
    static const EnumInfo info = [] {
        EnumInfo built{"KeyCode", {}};
        for (const auto& entry : KeyTable()) built.values.emplace_back(entry.enumName, static_cast<int>(entry.code));
        return built;
    }();
    return info;
}

}  // namespace engine
