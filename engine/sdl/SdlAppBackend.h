#pragma once

#include <memory>
#include <string>

#include "engine/sdl/SdlWindow.h"

namespace engine {

class SdlBackend;

// How an app wants to be drawn: in a window when a display exists (unless it asked to run
// headless), offscreen when there is none but it needs pictures (screenshots), and otherwise
// not at all (the null backend).
struct SdlAppRequest {
    std::string title = "Quorvel";
    bool headless = false;
    bool needsPictures = false;
    RendererChoice renderer = RendererChoice::Accelerated;
};

struct SdlAppBackend {
    std::unique_ptr<SdlBackend> backend;
    bool windowed = false;
    // False only when pictures were needed and no backend could be made (see error).
    bool ok = true;
    std::string error;
};

// Whether DISPLAY or WAYLAND_DISPLAY names a display.
bool HasDisplay();
// Prints a one-line notice when a window was wanted but the app falls back to headless.
SdlAppBackend OpenSdlAppBackend(const SdlAppRequest& request);

}  // namespace engine
