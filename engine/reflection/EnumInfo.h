#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"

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

// An enumeration is declared once, with its names, by one of two macros:
//
//   QUORVEL_ENUM(Space, World = 0, Self = 1);                     // at namespace scope
//   class FloatVariable { public: QUORVEL_NESTED_ENUM(IndexTypeEnum, Index = 0, RandomIndex = 1); };
//
// Each declares `enum class Name { ... }` exactly as written and a `DescribeEnum(Name)` found by
// argument-dependent lookup, which `EnumInfoOf<Name>()` returns. A nested enumeration is named
// "Class.Name" in files' messages and the catalogue, one at namespace scope "Name". The values
// are computed by the compiler, not read from the text, so an entry may be given a value by any
// constant expression over earlier enumerators. An enumeration whose names
// come from elsewhere (a table with more columns) declares `DescribeEnum` by hand instead.
template <typename E>
const EnumInfo& EnumInfoOf() {
    return DescribeEnum(E{});
}

namespace detail {

// Reads an enumerator's value through `(EnumValue)Name = value`: the cast takes the value and
// the assignment of the written initialiser is ignored. The names are those of a plain copy of the
// enumeration declared inside the description, so an initialiser over earlier enumerators
// ("Both = Left | Right") reads as it does inside the enumeration itself: as numbers.
struct EnumValue {
    int value;
    template <typename E>
    constexpr explicit EnumValue(E e) : value(static_cast<int>(e)) {}
    template <typename Any>
    constexpr const EnumValue& operator=(const Any&) const {
        return *this;
    }
};

struct EnumEntry {
    std::string_view text;  // "Name" or "Name = value", as declared
    EnumValue value;
};

inline std::string EnumEntryName(std::string_view text) {
    const std::size_t end = text.find_first_of(" =");
    return std::string(text.substr(0, end));
}

// "Class.Name" from the enumeration's C++ name "ns::Class::Name".
inline std::string NestedEnumName(const std::type_info& type) {
    const std::string qualified = DemangledName(type);
    const std::string name = ShortTypeName(qualified);
    const std::string outer = ShortTypeName(qualified.substr(0, qualified.size() - name.size() - 2));
    return outer + "." + name;
}

inline EnumInfo MakeEnumInfo(std::string typeName, std::initializer_list<EnumEntry> entries) {
    EnumInfo info{std::move(typeName), {}};
    for (const EnumEntry& entry : entries) info.values.emplace_back(EnumEntryName(entry.text), entry.value.value);
    return info;
}

}  // namespace detail
}  // namespace engine

// One pass of a macro over each of up to 256 arguments.
#define QUORVEL_PP_EXPAND(...) \
    QUORVEL_PP_EXPAND4(QUORVEL_PP_EXPAND4(QUORVEL_PP_EXPAND4(QUORVEL_PP_EXPAND4(__VA_ARGS__))))
#define QUORVEL_PP_EXPAND4(...) \
    QUORVEL_PP_EXPAND3(QUORVEL_PP_EXPAND3(QUORVEL_PP_EXPAND3(QUORVEL_PP_EXPAND3(__VA_ARGS__))))
#define QUORVEL_PP_EXPAND3(...) \
    QUORVEL_PP_EXPAND2(QUORVEL_PP_EXPAND2(QUORVEL_PP_EXPAND2(QUORVEL_PP_EXPAND2(__VA_ARGS__))))
#define QUORVEL_PP_EXPAND2(...) \
    QUORVEL_PP_EXPAND1(QUORVEL_PP_EXPAND1(QUORVEL_PP_EXPAND1(QUORVEL_PP_EXPAND1(__VA_ARGS__))))
#define QUORVEL_PP_EXPAND1(...) __VA_ARGS__
#define QUORVEL_PP_PARENS ()
#define QUORVEL_PP_FOR_EACH(macro, ...) __VA_OPT__(QUORVEL_PP_EXPAND(QUORVEL_PP_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define QUORVEL_PP_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(QUORVEL_PP_FOR_EACH_AGAIN QUORVEL_PP_PARENS(macro, __VA_ARGS__))
#define QUORVEL_PP_FOR_EACH_AGAIN() QUORVEL_PP_FOR_EACH_STEP

#define QUORVEL_ENUM_ENTRY(entry) ::engine::detail::EnumEntry{#entry, (::engine::detail::EnumValue)entry},

#define QUORVEL_ENUM_DESCRIPTION(Name, typeName, ...)                                                         \
    const ::engine::EnumInfo& DescribeEnum(Name) {                                                            \
        using enum Name;                                                                                      \
        static const ::engine::EnumInfo quorvelEnumInfo =                                                     \
            ::engine::detail::MakeEnumInfo(typeName, {QUORVEL_PP_FOR_EACH(QUORVEL_ENUM_ENTRY, __VA_ARGS__)}); \
        return quorvelEnumInfo;                                                                               \
    }

#define QUORVEL_ENUM(Name, ...)      \
    enum class Name { __VA_ARGS__ }; \
    [[maybe_unused]] inline QUORVEL_ENUM_DESCRIPTION(Name, #Name, __VA_ARGS__)

#define QUORVEL_NESTED_ENUM(Name, ...) \
    enum class Name { __VA_ARGS__ };   \
    friend QUORVEL_ENUM_DESCRIPTION(Name, ::engine::detail::NestedEnumName(typeid(Name)), __VA_ARGS__)
