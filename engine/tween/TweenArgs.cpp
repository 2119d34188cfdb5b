/*
 * Keeps the table as a flat list searched from the front, comparing keys through KeysMatch.
 * Entries go in through Set, which keeps keys unique, so Find and Remove meet at most one match.
 */
#include "engine/tween/TweenArgs.h"

#include <algorithm>

namespace engine::tween {

namespace {
// Folds only A to Z, whatever the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool TweenArgs::KeysMatch(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as far into b as a is long.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

TweenArgs::TweenArgs(std::initializer_list<Entry> entries) {
    entries_.reserve(entries.size());
    for (const Entry& entry : entries) Set(entry.key, entry.value);
}

TweenArgs& TweenArgs::Set(std::string_view key, TweenValue value) {
    for (Entry& entry : entries_) {
        if (KeysMatch(entry.key, key)) {
            entry.value = std::move(value);
            return *this;
        }
    }
    entries_.push_back(Entry{std::string(key), std::move(value)});
    return *this;
}

const TweenValue* TweenArgs::Find(std::string_view key) const {
    // The pointer holds only until the table is next changed.
    for (const Entry& entry : entries_)
        if (KeysMatch(entry.key, key)) return &entry.value;
    return nullptr;
}

bool TweenArgs::Remove(std::string_view key) {
    return std::erase_if(entries_, [key](const Entry& entry) { return KeysMatch(entry.key, key); }) > 0;
}

}  // namespace engine::tween
