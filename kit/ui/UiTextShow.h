#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/Text.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/IntReference.h"
#include "kit/variables/StringReference.h"
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

// Writes one shared value into a UI text every frame, chosen by `_type`: a float as its integer
// part, an int in decimal, a string unchanged, a 3-vector as "(x, y, z)" with two decimals.
//
// The text is formatted into a buffer of the component's own, only when the value read differs
// (bit for bit) from the one last formatted, and written only when it differs from what the text
// holds. A value that does not change costs its reads and two comparisons: no formatting, no
// allocation, and nothing for a drawing backend to lay out anew.
class UiTextShow : public engine::Behaviour {
public:
    QUORVEL_NESTED_ENUM(VariableTypeEnum, _float = 0, _Int = 1, _string = 2, _vector3 = 3);

    VariableTypeEnum _type = VariableTypeEnum::_float;
    StringReference _string;
    IntReference _int;
    FloatReference _float;
    Vector3Reference _vector3;
    engine::Ref<engine::Text> TextUI;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Update() override;

    // Sets `_string`'s value (the constant, or the shared variable's stored value).
    void ChangeString(std::string _value);

    // `v` converted to a 32-bit integer by truncation towards zero, defined for every float: NaN
    // gives 0, an infinity -2147483648, and a finite value beyond the range the nearest end.
    static int32_t TruncateToInt32(float v);
    // What a float shows as: a - (b - i), i the truncation of c, in the shortest form that reads
    // back. The value is read three times (a, b, c in that order), so for a constant or shared
    // value this is v - (v - i), the integer part of v; a random source gives three draws. NaN and
    // infinities come out as "nan" (an infinity's i is far from it, and inf - inf is NaN).
    static void FormatFloat(float a, float b, float c, std::string& out);
    static void FormatFloat(float v, std::string& out) { FormatFloat(v, v, v, out); }
    static void FormatVector3(const engine::Vector3& v, std::string& out);

private:
    // Whether the reference `_type` chooses can be read without a missing shared variable.
    bool CanReadChosen() const;
    // The text of the chosen value; a string held by the reference itself is answered in place.
    std::string_view Shown();
    // Whether `buffer_` already holds the text of these reads; remembers them when it does not.
    bool Formatted(const std::array<uint32_t, 3>& bits);
    static std::array<uint32_t, 3> BitsOf(float a, float b, float c);

    std::string buffer_;
    // What `buffer_` was formatted from: the type and the bits of the (up to three) reads.
    VariableTypeEnum formattedType_ = VariableTypeEnum::_float;
    std::array<uint32_t, 3> formattedBits_{};
    bool formatted_ = false;
};

}  // namespace QuorvelGameKit
