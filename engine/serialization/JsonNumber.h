#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/serialization/Json.h"

namespace engine {

// The one reading of JSON numbers into the engine's number types, for every file we read:
// scenes, prefabs, data assets and project settings as much as save files.
//
// A number is read from its token text (the parser keeps it wherever the stored value is not
// exact), so each value is rounded once: a float is the float nearest to the decimal the file
// wrote, never the float nearest to the double nearest to it, and an integer is the exact value
// of the decimal, whole or not. Without a text (an integer within 64 bits, or a node built in
// code) the stored value is read, which for an integer is the same rounding.
//
// On a fault each reader answers false and sets `error` to one line without position or path,
// which the caller adds in its own form:
//   expected a number, found a string
//   expected a number in the range of a float, found 1e39
//   expected an integer, found 1.5
//   expected a 32-bit integer, found 2147483648

// The float nearest to a number node; ±infinity past the largest float, a signed zero below the
// smallest. For comparing numbers as the floats they stand for, where a range fault is no fault.
float NearestFloat(const JsonValue& number);

// A float field: a number within the range of a float (a smaller one reads as a subnormal or a
// signed zero), or one of the strings "NaN", "Infinity" and "-Infinity".
bool ReadJsonFloat(const JsonValue& node, float& out, std::string& error);

// An integer field of `bits` bits within [minimum, maximum]: an integer, or a number that is
// whole as written (2.0, 1e3).
bool ReadJsonInteger(const JsonValue& node, int64_t minimum, int64_t maximum, int bits, int64_t& out,
                     std::string& error);

template <std::signed_integral T>
bool ReadJsonInteger(const JsonValue& node, T& out, std::string& error) {
    static_assert(sizeof(T) <= sizeof(int64_t));
    int64_t value = 0;
    if (!ReadJsonInteger(node, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                         std::numeric_limits<T>::digits + 1, value, error))
        return false;
    out = static_cast<T>(value);
    return true;
}

}  // namespace engine
