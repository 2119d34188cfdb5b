#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/Ref.h"

namespace engine {

// A constant argument of an editor-wired call: nothing, an int, a float, a string, a bool or an
// object.
struct Variant {
    enum class Kind { None, Int, Float, String, Bool, Object };

    Variant() = default;
    Variant(int32_t v) : value(v) {}
    Variant(float v) : value(v) {}
    Variant(std::string v) : value(std::move(v)) {}
    Variant(const char* v) : value(std::string(v)) {}
    Variant(bool v) : value(v) {}
    Variant(Object* v) : value(Ref<Object>(v)) {}

    Kind kind() const { return static_cast<Kind>(value.index()); }
    int32_t AsInt() const;
    float AsFloat() const;
    const std::string& AsString() const;
    bool AsBool() const;
    Object* AsObject() const;

    friend bool operator==(const Variant& a, const Variant& b) { return a.value == b.value; }

    std::variant<std::monostate, int32_t, float, std::string, bool, Ref<Object>> value;
};

}  // namespace engine
