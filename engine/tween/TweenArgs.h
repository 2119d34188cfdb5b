#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tween/TweenValue.h"

namespace engine::tween {

// A tween's argument table: string keys to values, in the order they were put in. Keys match
// without regard to case ("easetype", "easeType" and "EaseType" are one key); putting a key in
// again replaces its value. Made inline either as a list of pairs,
//   TweenArgs{{"position", target}, {"time", 1.0f}}
// or as alternating keys and values,
//   Tween::Hash("position", target, "time", 1.0f).
class TweenArgs {
public:
    struct Entry {
        std::string key;
        TweenValue value;
    };

    TweenArgs() = default;
    TweenArgs(std::initializer_list<Entry> entries);

    template <typename... Args>
    static TweenArgs Of(Args&&... keysAndValues) {
        static_assert(sizeof...(Args) % 2 == 0, "a tween table takes keys and values in pairs");
        TweenArgs table;
        table.entries_.reserve(sizeof...(Args) / 2);
        if constexpr (sizeof...(Args) > 0) table.SetPairs(std::forward<Args>(keysAndValues)...);
        return table;
    }

    TweenArgs& Set(std::string_view key, TweenValue value);
    // The value under `key` in any letter case, or nullptr.
    const TweenValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

    static bool KeysMatch(std::string_view a, std::string_view b);

private:
    template <typename K, typename V, typename... Rest>
    void SetPairs(K&& key, V&& value, Rest&&... rest) {
        static_assert(std::is_convertible_v<K, std::string_view>, "a tween table's keys are strings");
        Set(std::string_view(key), TweenValue(std::forward<V>(value)));
        if constexpr (sizeof...(Rest) > 0) SetPairs(std::forward<Rest>(rest)...);
    }

    std::vector<Entry> entries_;
};

}  // namespace engine::tween
