#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Names and values of an enumeration, for files (by name, numbers accepted) and the catalogue.
struct EnumInfo {
    std::string typeName;
    std::vector<std::pair<std::string, int>> values;

    const std::string* NameOf(int value) const {
        for (const auto& [name, v] : values)
            if (v == value) return &name;
        return nullptr;
    }
    std::optional<int> ValueOf(std::string_view name) const {
        for (const auto& [n, v] : values)
            if (n == name) return v;
        return std::nullopt;
    }
};

// Specialise for every enumeration that appears in a reflected field:
//   template <> struct engine::EnumTraits<MyEnum> {
//       static const EnumInfo& Info() { static const EnumInfo info{"MyEnum", {{"A", 0}, {"B", 1}}}; return info; }
//   };
template <typename E>
struct EnumTraits;

}  // namespace engine
