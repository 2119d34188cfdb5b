/*
 * Chooses how the app is drawn by trying a window first, then an offscreen backend, then none. A
 * failed window is only a notice on standard error; the result turns to not ok only if the
 * offscreen attempt fails too.
 */
#include "engine/sdl/SdlAppBackend.h"

#include <cstdio>
#include <cstdlib>

#include "engine/rendering/Screen.h"
#include "engine/sdl/SdlBackend.h"

namespace engine {

bool HasDisplay() {
    // A variable that is set but empty counts as no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

SdlAppBackend OpenSdlAppBackend(const SdlAppRequest& request) {
    SdlBackendSettings settings;
    settings.window.title = request.title;
    settings.window.fullScreen = Screen::fullScreen();
    settings.window.renderer = request.renderer;
    SdlAppBackend result;
    std::string error;
    if (!request.headless) {
        if (!HasDisplay()) {
            std::fprintf(stderr, "no display: running headless\n");
        } else if (auto backend = SdlBackend::Create(settings, error)) {
            result.backend = std::move(backend);
            result.windowed = true;
            return result;
        } else {
            std::fprintf(stderr, "no display (%s): running headless\n", error.c_str());
        }
    }
    // The backend stays null here while ok stays true: drawing nothing is a valid outcome.
    if (!request.needsPictures) return result;
    // The same settings serve again, with only the headless flag changed.
    settings.window.headless = true;
    result.backend = SdlBackend::Create(settings, error);
    if (!result.backend) {
        result.ok = false;
        result.error = "cannot draw offscreen: " + error;
    }
    return result;
}

}  // namespace engine
