#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

// Process-wide facts about the running game.
class Application {
public:
    // Frames per second the app loop aims for; the project's setting until code sets one.
    static int32_t targetFrameRate();
    static void targetFrameRate(int32_t value);

    // Asks the app loop to stop after the current frame; nothing else reacts to it.
    static void Quit();
    static bool isQuitting();
    static bool isEditor() { return false; }

    // Where save files go. The first that is set wins: the current world's path (the apps set
    // it from their data-folder option, tests to a temporary folder), $QUORVEL_DATA_DIR,
    // $XDG_DATA_HOME/<productName>, ~/.local/share/<productName>.
    static std::filesystem::path dataFolder();

    // Forgets Quit and the frame rate set by code; for tests and for a new game session.
    static void Reset();
};

}  // namespace engine
