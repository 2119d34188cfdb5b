#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class SdlBackend;
class World;

struct SdlRunSettings {
    // Frames to run; 0 runs until the application quits (a closed window, Application::Quit).
    int32_t frames = 0;
    // Seconds per frame; without it frames take the real time between them.
    std::optional<float> frameTime;
    // Holds the loop to Application::targetFrameRate; headless runs go as fast as they can.
    bool pace = true;
    // Written as a PNG after frame `screenshotFrame` is drawn (0: the last frame of the run).
    std::filesystem::path screenshot;
    int32_t screenshotFrame = 0;
    // Runs one frame in place of World::Tick (an app that wraps the world's frame).
    std::function<void(float)> tick;
    // Called after every frame, before its screenshot; false makes it the last frame.
    std::function<bool()> afterFrame;
};

struct SdlRunResult {
    int32_t frames = 0;
    bool screenshotWritten = false;
    std::string error;
};

// The app loop over an attached backend: device events, a world frame (which draws), the
// screenshot when due, presenting, and pacing, until the frame count is reached or the
// application quits.
class SdlRunLoop {
public:
    // False (with result.error) when the settings cannot be met or a screenshot is not written.
    static bool Run(World& world, SdlBackend& backend, const SdlRunSettings& settings, SdlRunResult& result);
};

}  // namespace engine
