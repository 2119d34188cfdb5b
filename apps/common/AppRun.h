#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/sdl/SdlAppBackend.h"
#include "engine/sdl/SdlRunLoop.h"

namespace engine {
class World;
}

namespace apps {

// What a program's command line says about how a world runs, whatever the world holds.
struct RunOptions {
    bool headless = false;
    // Seconds per frame; without it a headless run steps kHeadlessFrameTime and a window runs on
    // real time.
    std::optional<float> frameTime;
    std::string inputScript;
    std::string screenshot;
    // The frame the screenshot shows; without it, the last.
    std::optional<int> screenshotFrame;
    std::string renderer = "accelerated";  // or "software"
};

// How long a run goes and what each of its frames does.
struct RunFrames {
    // 0: until afterFrame ends the run or the application quits.
    int32_t count = 0;
    // Runs one frame in place of World::Tick (a program that wraps the world's frame).
    std::function<void(float)> tick;
    // Called after every frame; false makes it the last.
    std::function<bool()> afterFrame;
};

// One run of a world, the same in every program: the input script replayed, a window when a
// display exists and the program did not ask for a headless run, offscreen drawing when a
// headless run needs pictures (screenshots) and otherwise none, sound in a window, and the frame
// loop over whichever backend there is. Faults are printed to standard error: an input script's
// one per line, anything else as "<program>: <error>".
class AppRun {
public:
    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

    // `program` starts the error lines ("scooter", "quorvel run").
    AppRun(std::string program, RunOptions options);
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // Plays the input script on the world's input, then opens the backend (a window titled
    // `title`) and attaches it to the world. False, with the fault printed, when either fails.
    bool Open(engine::World& world, const std::string& title);

    bool windowed() const { return opened_.windowed; }
    // nullptr when nothing is drawn.
    engine::SdlBackend* backend() const { return opened_.backend.get(); }
    // Runs the world opened last; a window is paced to Application::targetFrameRate. False, with
    // the fault printed, when the settings cannot be met or the screenshot is not written.
    bool Run(const RunFrames& frames, engine::SdlRunResult& result);

private:
    // The given frame time, else kHeadlessFrameTime without a window; empty: real time.
    std::optional<float> frameTime() const;
    void RunWithoutBackend(const RunFrames& frames, engine::SdlRunResult& result);

    std::string program_;
    RunOptions options_;
    engine::SdlAppBackend opened_;
    engine::World* world_ = nullptr;
};

}  // namespace apps
