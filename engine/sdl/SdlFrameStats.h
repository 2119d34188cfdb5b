#pragma once

#include <cstddef>

namespace engine {

// What the last drawn frame held, for tests, benchmarks and the run summary.
struct SdlFrameStats {
    std::size_t cameras = 0;
    std::size_t meshTriangles = 0;
    std::size_t sprites = 0;
    std::size_t uiGraphics = 0;
    std::size_t glyphs = 0;
    // Texts whose glyphs were placed anew this frame; an unchanged text reuses its layout.
    std::size_t textLayouts = 0;
    std::size_t drawCalls = 0;
};

}  // namespace engine
