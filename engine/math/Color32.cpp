#include "engine/math/Color32.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
    // Written so that NaN fails the first test and never reaches the float-to-int conversion.
    if (!(channel > 0.0f)) {
        return 0;
    }
    if (channel >= 1.0f) {
        return 255;
    }
    return static_cast<std::uint8_t>(Mathf::RoundToInt(channel * 255.0f));
}

constexpr float ToChannel(std::uint8_t value) { return static_cast<float>(value) / 255.0f; }

}  // namespace

Color32::Color32(const Color& color) : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

Color32::operator Color() const { return {ToChannel(r), ToChannel(g), ToChannel(b), ToChannel(a)}; }

}  // namespace engine
