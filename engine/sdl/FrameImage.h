#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

// A copy of a drawn frame. Rows are stored bottom row first, like Texture2D, so At(x, y) takes
// the same pixel coordinates as screen points (Camera::WorldToScreenPoint, UI rectangles).
struct FrameImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Color32> pixels;

    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // (x, y) must lie inside the image.
    Color32 At(int32_t x, int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

}  // namespace engine
