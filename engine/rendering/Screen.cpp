/*
 * Answers the screen size and mode from values set by code, falling back to the project settings
 * field by field. The fallback is looked up at each call, so a change of settings shows at once.
 */
#include "engine/rendering/Screen.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ProjectSettings.h"

namespace engine {

namespace {

struct ScreenOverride {
    std::optional<int32_t> width;
    std::optional<int32_t> height;
    std::optional<bool> fullScreen;
};

ScreenOverride& Override() {
    static ScreenOverride state;
    return state;
}

ScreenSettings ProjectScreen() {
    if (const AssetDatabase* assets = World::FindSystem<AssetDatabase>()) return assets->settings().screen;
    return ScreenSettings{};
}

}  // namespace

int32_t Screen::width() { return Override().width.value_or(ProjectScreen().width); }

int32_t Screen::height() { return Override().height.value_or(ProjectScreen().height); }

bool Screen::fullScreen() { return Override().fullScreen.value_or(ProjectScreen().fullScreen); }

// Sets the mode alone: width and height keep following the project if they did before.
void Screen::fullScreen(bool value) { Override().fullScreen = value; }

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen resolution {}x{} refused: both sides need at least one pixel", width, height);
        return;
    }
    // Overrides all three values together, so later project settings have no effect until Reset.
    Override() = ScreenOverride{width, height, fullscreen};
}

void Screen::Reset() { Override() = ScreenOverride{}; }

}  // namespace engine
