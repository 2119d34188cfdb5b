#pragma once

#include <cstdint>

namespace engine {

// The size of the game's screen in pixels. Until code sets a resolution, it is the one in the
// project settings of the current asset database, or 1280x720 without one.
class Screen {
public:
    static int32_t width();
    static int32_t height();
    static bool fullScreen();
    static void fullScreen(bool value);
    // A width or height below one pixel is refused with a warning; the resolution stays.
    static void SetResolution(int32_t width, int32_t height, bool fullscreen);
    // Back to the project's resolution; for tests and for a new game session.
    static void Reset();
};

}  // namespace engine
