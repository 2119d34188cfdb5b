#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// 8-bit-per-channel RGBA, the layout of textures and vertex colours.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
    // Channels are clamped to [0, 1] and rounded to the nearest of the 256 levels; NaN becomes 0.
    explicit Color32(const Color& color);
    explicit operator Color() const;

    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
