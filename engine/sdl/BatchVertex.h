#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace engine {

// One vertex as the renderer takes it: a position in the drawing area's pixels (origin top-left,
// as SDL draws), a colour that tints the texture, and a texture coordinate (origin top-left).
// Laid out exactly like SDL_Vertex, so batches reach SDL without a copy.
struct BatchVertex {
    float x = 0.0f;
    float y = 0.0f;
    Color32 color;
    float u = 0.0f;
    float v = 0.0f;
};

// Color32(Color) for the drawing hot paths: the same rounding, inline, for channels that are
// finite (vertex colours always are; NaN would read as 0 here too).
inline Color32 PackColor(const Color& color) {
    const auto channel = [](float value) {
        const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
        return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

}  // namespace engine
