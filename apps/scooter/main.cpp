// scooter: the game. Windowed when a display exists, headless otherwise or with --headless.
//
// Standard output carries only the run's result; the log goes to standard error. A headless run
// with --level N prints one line, "finished level N in T s" (simulated seconds until the
// level-finish window appears), 1.5 s after it appears, and exits 0; "fell in level N after T s"
// when the game-over window appears (the scooter fell off the track) and exits 1; or "did not
// finish level N within S s" and exits 1. A headless run without --level plays the game from its
// first scene and ends with one line saying so ("ran the game headless for T s from its first
// scene; --level N rides level N").
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "apps/common/AppRun.h"
#include "apps/common/CommandLine.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/sdl/SdlRunLoop.h"
#include "game/GameTypes.h"
#include "game/ScooterSession.h"
#include "kit/KitTypes.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string assets;
    std::string dataDir;
    std::optional<int> level;
    bool hold = false;
    std::optional<float> maxSeconds;
    apps::RunOptions run;
};

constexpr float kHeadlessSeconds = 120.0f;
// Seconds a --level run goes on after the level-finish window appears: its last button, the
// seventh of the window's children, starts growing 0.7 s in and is full size 0.5 s later.
constexpr double kFinishShowSeconds = 1.5;

fs::path AssetsFolder(const std::string& given) {
    if (!given.empty()) return given;
    std::error_code code;
    if (fs::exists("assets/project.json", code)) return "assets";
    return QUORVEL_DEFAULT_ASSETS;
}

void LogToStandardError() {
    engine::Log::SetSink([](const engine::LogLine& line) {
        const char* prefix = line.level == engine::LogLevel::Error     ? "error: "
                             : line.level == engine::LogLevel::Warning ? "warning: "
                                                                       : "";
        std::fprintf(stderr, "%s%s\n", prefix, line.text.c_str());
    });
}

int Play(const Options& options) {
    ScooterSession::Options start;
    start.assets = AssetsFolder(options.assets);
    start.dataFolder = options.dataDir;
    start.level = options.level;
    start.hold = options.hold;
    std::string error;
    std::unique_ptr<ScooterSession> session = ScooterSession::Start(start, error);
    if (!session) {
        std::fprintf(stderr, "scooter: %s", error.c_str());
        return 1;
    }
    apps::AppRun run("scooter", options.run);
    if (!run.Open(session->world(), session->assets().settings().productName)) return 1;
    const float maxSeconds = options.maxSeconds.value_or(run.windowed() ? 0.0f : kHeadlessSeconds);

    // One frame's end: the level result decides whether the run goes on. The time is taken in
    // the frame the level-finish window appears; the run goes on for kFinishShowSeconds more, so
    // the window's buttons have popped in when it ends (and in a screenshot of its last frame). A
    // fall ends the run at once.
    std::optional<double> finishedAt;
    bool fell = false;
    apps::RunFrames frames;
    frames.afterFrame = [&]() {
        if (options.level && !finishedAt && session->LevelFinished()) finishedAt = session->LevelSeconds();
        if (finishedAt) return session->LevelSeconds() - *finishedAt < kFinishShowSeconds;
        if (options.level && session->LevelFailed()) {
            fell = true;
            return false;
        }
        return !(maxSeconds > 0.0f && session->world().time().time >= maxSeconds);
    };
    // The session's own tick keeps the level clock and the held drive button.
    frames.tick = [&](float dt) { session->Tick(dt); };
    engine::SdlRunResult result;
    if (!run.Run(frames, result)) return 1;

    if (!options.level) {
        if (!run.windowed())
            std::printf("ran the game headless for %.1f s from its first scene; --level N rides level N\n",
                        session->world().time().time);
        return 0;
    }
    if (finishedAt) {
        std::printf("finished level %d in %.1f s\n", *options.level, *finishedAt);
        return 0;
    }
    if (fell) {
        std::printf("fell in level %d after %.1f s\n", *options.level, session->LevelSeconds());
        return 1;
    }
    std::printf("did not finish level %d within %g s\n", *options.level, static_cast<double>(maxSeconds));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    LogToStandardError();
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    QuorvelGameKit::RegisterKitTypes(engine::TypeRegistry::Global());
    RegisterGameTypes(engine::TypeRegistry::Global());

    Options options;
    CLI::App app{"scooter: ride the scooter through the levels", "scooter"};
    app.add_flag("--headless", options.run.headless, "run without a window");
    app.add_option("--assets", options.assets, "the game's assets folder (default: ./assets, else the built-in one)")
        ->check(apps::ProjectFolder());
    app.add_option("--data-dir", options.dataDir, "where save files go (default: the user's data folder)")
        ->check(apps::FolderName());
    app.add_option("--level", options.level, "select level N (from 0) and go straight to it")
        ->check(apps::WholeNumberAtLeast(0));
    app.add_flag("--hold", options.hold, "hold the drive button from the start");
    app.add_option("--max-seconds", options.maxSeconds, "stop after this many simulated seconds")
        ->check(apps::Seconds(apps::kLeastFrameTime, apps::kMostRunTime));
    app.add_option("--fixed-dt", options.run.frameTime,
                   "seconds per frame (default: real time in a window, 1/60 headless)")
        ->check(apps::Seconds(apps::kLeastFrameTime, apps::kMostFrameTime));
    app.add_option("--input-script,--input", options.run.inputScript,
                   "an input script to replay (see docs/formats.md)");
    app.add_option("--screenshot", options.run.screenshot, "write a frame as a PNG");
    app.add_option("--screenshot-frame", options.run.screenshotFrame, "the frame to write (default: the last)")
        ->check(apps::WholeNumberAtLeast(1));
    app.add_option("--renderer", options.run.renderer, "accelerated (default) or software")
        ->check(CLI::IsMember({"accelerated", "software"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return apps::ReportParseError("scooter", e);
    }
    return Play(options);
}
