#include "engine/serialization/JsonNumber.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

// Exponents are kept up to this size: far past any float or integer, and small enough that the
// sums below stay exact.
constexpr int64_t kExponentLimit = int64_t{1} << 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A JSON number token taken apart: -? digits (. digits)? ([eE] [+-]? digits)?. Its digits, the
// integer part's then the fraction's, are read as one run; its value is that run without its
// leading and trailing zeros (the significand) times 10^scale.
class Decimal {
public:
    bool Parse(std::string_view token) {
        std::size_t i = 0;
        const auto digits = [&] {
            const std::size_t start = i;
            while (i < token.size() && IsDigit(token[i])) ++i;
            return token.substr(start, i - start);
        };
        negative_ = i < token.size() && token[i] == '-';
        if (negative_) ++i;
        integerDigits_ = digits();
        if (integerDigits_.empty()) return false;
        if (i < token.size() && token[i] == '.') {
            ++i;
            fractionDigits_ = digits();
            if (fractionDigits_.empty()) return false;
        }
        int64_t exponent = 0;
        if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
            ++i;
            const bool negativeExponent = i < token.size() && token[i] == '-';
            if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
            const std::string_view exponentDigits = digits();
            if (exponentDigits.empty()) return false;
            for (char c : exponentDigits) exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
            if (negativeExponent) exponent = -exponent;
        }
        if (i != token.size()) return false;

        const std::size_t count = integerDigits_.size() + fractionDigits_.size();
        while (first_ < count && DigitAt(first_) == '0') ++first_;
        zero_ = first_ == count;
        if (zero_) return true;
        last_ = count - 1;
        while (DigitAt(last_) == '0') --last_;
        scale_ = exponent - static_cast<int64_t>(fractionDigits_.size()) + static_cast<int64_t>(count - 1 - last_);
        return true;
    }

    bool IsNegative() const { return negative_; }
    bool IsZero() const { return zero_; }
    // The power of ten of the leading digit: below 0 for a number smaller than 1.
    int64_t Magnitude() const { return scale_ + SignificantDigits() - 1; }

    // The absolute value when the number is whole and below 10^19 (so within 64 bits), with
    // `whole` and `fits` saying which of the two failed otherwise.
    uint64_t WholeMagnitude(bool& whole, bool& fits) const {
        whole = IsZero() || scale_ >= 0;
        fits = whole && (IsZero() || SignificantDigits() + scale_ <= 19);
        if (!fits) return 0;
        uint64_t value = 0;
        if (IsZero()) return value;
        for (std::size_t k = first_; k <= last_; ++k) value = value * 10 + static_cast<uint64_t>(DigitAt(k) - '0');
        for (int64_t k = 0; k < scale_; ++k) value *= 10;
        return value;
    }

private:
    char DigitAt(std::size_t k) const {
        return k < integerDigits_.size() ? integerDigits_[k] : fractionDigits_[k - integerDigits_.size()];
    }
    int64_t SignificantDigits() const { return IsZero() ? 0 : static_cast<int64_t>(last_ - first_ + 1); }

    bool negative_ = false;
    bool zero_ = true;
    std::string_view integerDigits_;
    std::string_view fractionDigits_;
    std::size_t first_ = 0;
    std::size_t last_ = 0;
    int64_t scale_ = 0;
};

// The number as the file wrote it.
std::string Describe(const JsonValue& node) {
    if (!node.IsNumber()) return JsonTypeName(node.type);
    if (!node.text.empty()) return node.text;
    if (node.type == JsonValue::Type::Integer) return fmt::format("{}", node.integer);
    return fmt::format("{}", node.number);
}

float FromStoredValue(const JsonValue& number) {
    if (number.type == JsonValue::Type::Integer) return static_cast<float>(number.integer);
    if (std::fabs(number.number) > static_cast<double>(std::numeric_limits<float>::max()))
        return number.number > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(number.number);
}

}  // namespace

float NearestFloat(const JsonValue& number) {
    if (number.text.empty()) return FromStoredValue(number);
    const char* begin = number.text.data();
    const char* end = begin + number.text.size();
    float value = 0.0f;
    const auto [at, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc() && at == end) return value;
    // Out of range leaves the value alone: past the largest float, or rounding to zero.
    Decimal decimal;
    if (ec != std::errc::result_out_of_range || !decimal.Parse(number.text)) return FromStoredValue(number);
    const float sign = decimal.IsNegative() ? -1.0f : 1.0f;
    return decimal.Magnitude() < 0 ? std::copysign(0.0f, sign) : sign * std::numeric_limits<float>::infinity();
}

bool ReadJsonFloat(const JsonValue& node, float& out, std::string& error) {
    if (node.IsNumber()) {
        const float value = NearestFloat(node);
        if (std::isinf(value)) {
            error = "expected a number in the range of a float, found " + Describe(node);
            return false;
        }
        out = value;
        return true;
    }
    if (node.type == JsonValue::Type::String) {
        if (node.text == "NaN") return out = std::numeric_limits<float>::quiet_NaN(), true;
        if (node.text == "Infinity") return out = std::numeric_limits<float>::infinity(), true;
        if (node.text == "-Infinity") return out = -std::numeric_limits<float>::infinity(), true;
    }
    error = "expected a number, found " + Describe(node);
    return false;
}

bool ReadJsonInteger(const JsonValue& node, int64_t minimum, int64_t maximum, int bits, int64_t& out,
                     std::string& error) {
    const auto outOfRange = [&] {
        error = fmt::format("expected a {}-bit integer, found {}", bits, Describe(node));
        return false;
    };
    if (node.type == JsonValue::Type::Integer) {
        if (node.integer < minimum || node.integer > maximum) return outOfRange();
        out = node.integer;
        return true;
    }
    if (node.type != JsonValue::Type::Number) {
        error = "expected an integer, found " + Describe(node);
        return false;
    }
    bool whole = false, fits = false, negative = false;
    uint64_t magnitude = 0;
    if (Decimal decimal; !node.text.empty() && decimal.Parse(node.text)) {
        magnitude = decimal.WholeMagnitude(whole, fits);
        negative = decimal.IsNegative();
    } else {
        // A number built in code: its double is all there is.
        const double value = node.number;
        whole = std::isfinite(value) && std::trunc(value) == value;
        fits = whole && std::fabs(value) < 1e19;
        negative = value < 0;
        if (fits) magnitude = static_cast<uint64_t>(std::fabs(value));
    }
    if (!whole) {
        error = "expected an integer, found " + Describe(node);
        return false;
    }
    if (!fits) return outOfRange();
    // Below 10^19 the magnitude fits in 64 bits unsigned, not always signed: 2^63 is the
    // magnitude of the smallest int64 and of nothing larger.
    constexpr uint64_t kSmallestMagnitude = uint64_t{1} << 63;
    if (magnitude > (negative ? kSmallestMagnitude : kSmallestMagnitude - 1)) return outOfRange();
    const int64_t value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    if (value < minimum || value > maximum) return outOfRange();
    out = value;
    return true;
}

}  // namespace engine
