/*
 * Shows one chosen value in a UI text. Each Update first asks CanReadChosen whether the value can
 * be read, then gets its text from Shown, and writes that text only if it differs. Shown formats
 * numbers and vectors into buffer_, which Formatted guards by remembering the type and bits last
 * used.
 */
#include "kit/ui/UiTextShow.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/math/Vector3.h"
#include "kit/variables/ReferenceChecks.h"
#include "kit/variables/StringVariable.h"

namespace QuorvelGameKit {

void UiTextShow::Reflect(engine::Reflector& r) {
    r.Field("_type", _type);
    r.Field("_string", _string);
    r.Field("_int", _int);
    r.Field("_float", _float);
    r.Field("_vector3", _vector3);
    r.Field("TextUI", TextUI);
    r.Method<std::string>("ChangeString", &UiTextShow::ChangeString);
}

void UiTextShow::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!TextUI) warnings.push_back("TextUI is not set: nothing is shown");
    // Only the chosen reference is checked, because Shown reads no other.
    switch (_type) {
        case VariableTypeEnum::_float:
            ReferenceChecks::Warn(_float, "_float", warnings);
            break;
        case VariableTypeEnum::_Int:
            if (!_int.IsConstant && !_int.Variable) warnings.push_back("_int reads an IntVariable that is not set");
            break;
        case VariableTypeEnum::_string:
            if (!_string.IsConstant && !_string.Variable)
                warnings.push_back("_string reads a StringVariable that is not set");
            break;
        case VariableTypeEnum::_vector3:
            ReferenceChecks::Warn(_vector3, "_vector3", warnings);
            break;
    }
}

// Converting a NaN or an out-of-range float to an integer is undefined in C++, so every such value
// must be caught before the cast. In range, 3.9 gives 3 and -3.9 gives -3.
int32_t UiTextShow::TruncateToInt32(float v) {
    if (std::isnan(v)) return 0;
    // Comes before the range checks, or positive infinity would give the largest integer instead.
    if (std::isinf(v)) return std::numeric_limits<int32_t>::min();
    // 2^31 is the first float past the range; -2^31 itself is in it.
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

void UiTextShow::FormatFloat(float a, float b, float c, std::string& out) {
    // For 2.75 in all three, i is 2, b - i is 0.75 and the result 2. Differing draws can leave a
    // fraction: 2.5, 3.25 and 4.75 give 2.5 - (3.25 - 4) = 3.25.
    const auto i = static_cast<float>(TruncateToInt32(c));
    const float shown = a - (b - i);
    out.clear();
    // An infinite value comes out as inf - inf, whose sign bit the processor chooses: every NaN
    // reads the same.
    fmt::format_to(std::back_inserter(out), "{}", std::isnan(shown) ? std::numeric_limits<float>::quiet_NaN() : shown);
}

void UiTextShow::FormatVector3(const engine::Vector3& v, std::string& out) {
    out.clear();
    fmt::format_to(std::back_inserter(out), "({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

// Must hold before Shown is called, which follows _string.Variable without a check of its own.
bool UiTextShow::CanReadChosen() const {
    switch (_type) {
        case VariableTypeEnum::_float:
            return ReferenceChecks::CanRead(_float);
        case VariableTypeEnum::_Int:
            return _int.IsConstant || _int.Variable;
        case VariableTypeEnum::_string:
            return _string.IsConstant || _string.Variable;
        case VariableTypeEnum::_vector3:
            return ReferenceChecks::CanRead(_vector3);
    }
    return false;
}

// Bits are compared because a NaN never equals itself and would be formatted every frame, while
// 0.0 equals -0.0 although their signs differ.
std::array<uint32_t, 3> UiTextShow::BitsOf(float a, float b, float c) {
    return {std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b), std::bit_cast<uint32_t>(c)};
}

// Records the new reads before their text exists, so a caller that gets false must fill buffer_ at
// once.
bool UiTextShow::Formatted(const std::array<uint32_t, 3>& bits) {
    // The type is part of the key: the float 2 and the vector (2, 2, 2) have the same bits but
    // different texts.
    if (formatted_ && formattedType_ == _type && formattedBits_ == bits) return true;
    formatted_ = true;
    formattedType_ = _type;
    formattedBits_ = bits;
    return false;
}

// The view points into buffer_ or into the string's own storage, so it is to be used before either
// changes.
std::string_view UiTextShow::Shown() {
    switch (_type) {
        case VariableTypeEnum::_float: {
            // Separate statements fix the order of the reads; C++ leaves the order of function
            // arguments open.
            const float a = _float.Value();
            const float b = _float.Value();
            const float c = _float.Value();
            if (!Formatted(BitsOf(a, b, c))) FormatFloat(a, b, c, buffer_);
            return buffer_;
        }
        case VariableTypeEnum::_Int: {
            const int32_t value = _int.Value();
            if (!Formatted({std::bit_cast<uint32_t>(value), 0, 0})) {
                buffer_.clear();
                fmt::format_to(std::back_inserter(buffer_), "{}", value);
            }
            return buffer_;
        }
        case VariableTypeEnum::_string:
            if (_string.IsConstant) return _string.Constance;
            if (_string.Variable->Type == StringVariable::VariableGetTypeEnum::FromValue)
                return _string.Variable->Value;
            // buffer_ is about to hold text the remembered bits do not describe. Dropping the mark
            // forces a fresh format if _type later returns to a number or vector.
            formatted_ = false;
            buffer_ = _string.Value();
            return buffer_;
        case VariableTypeEnum::_vector3: {
            const engine::Vector3 value = _vector3.Value();
            if (!Formatted(BitsOf(value.x, value.y, value.z))) FormatVector3(value, buffer_);
            return buffer_;
        }
    }
    return {};
}

// A reference whose shared variable is missing leaves the text as it is (validate names it).
void UiTextShow::Update() {
    engine::Text* text = TextUI.Get();
    if (!text || !CanReadChosen()) return;
    const std::string_view shown = Shown();
    if (text->text != shown) text->text.assign(shown.data(), shown.size());
}

// The new value reaches the UI text through Update, and only while _type chooses the string.
void UiTextShow::ChangeString(std::string _value) {
    if (!_string.IsConstant && !_string.Variable) return;
    _string.Value(std::move(_value));
}

}  // namespace QuorvelGameKit
