// scooter: the game. Windowed when a display exists, headless otherwise or with --headless.
//
// Standard output carries only the run's result; the log goes to standard error. A headless run
// with --level N prints one line, "finished level N in T s" (simulated seconds), when the
// level-finish window appears and exits 0, or "did not finish level N within S s" and exits 1.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/sdl/SdlAppBackend.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRunLoop.h"
#include "game/GameTypes.h"
#include "game/ScooterSession.h"
#include "kit/KitTypes.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    bool headless = false;
    std::string assets;
    std::string dataDir;
    std::optional<int> level;
    bool hold = false;
    std::optional<float> maxSeconds;
    std::optional<float> frameTime;
    std::string inputScript;
    std::string screenshot;
    std::optional<int> screenshotFrame;
    std::string renderer = "accelerated";
};

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
constexpr float kHeadlessSeconds = 120.0f;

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
    if (!options.inputScript.empty()) {
        engine::ContentErrors errors;
        std::optional<engine::InputScript> script = engine::InputScript::Load(options.inputScript, errors);
        if (!script) {
            for (const engine::ContentError& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
            return 1;
        }
        engine::InputSystem::Current().PlayScript(std::move(*script));
    }

    engine::SdlAppRequest request;
    request.title = session->assets().settings().productName;
    request.headless = options.headless;
    request.needsPictures = !options.screenshot.empty();
    request.renderer =
        options.renderer == "software" ? engine::RendererChoice::Software : engine::RendererChoice::Accelerated;
    engine::SdlAppBackend opened = engine::OpenSdlAppBackend(request);
    if (!opened.ok) {
        std::fprintf(stderr, "scooter: %s\n", opened.error.c_str());
        return 1;
    }
    const bool windowed = opened.windowed;
    const float maxSeconds = options.maxSeconds.value_or(windowed ? 0.0f : kHeadlessSeconds);
    const std::optional<float> frameTime =
        windowed ? options.frameTime : options.frameTime.value_or(kHeadlessFrameTime);

    // One frame's end: the level result decides whether the run goes on.
    bool finished = false;
    const auto afterFrame = [&]() {
        if (options.level && session->LevelFinished()) {
            finished = true;
            return false;
        }
        return !(maxSeconds > 0.0f && session->world().time().time >= maxSeconds);
    };

    if (opened.backend) {
        engine::SdlBackend& backend = *opened.backend;
        backend.Attach(session->world());
        if (windowed) engine::AudioSystem::Of(session->world()).SetBackend(engine::SdlBackend::CreateAudioOutput());
        engine::SdlRunSettings settings;
        settings.frameTime = frameTime;
        settings.pace = windowed;
        settings.screenshot = options.screenshot;
        settings.screenshotFrame = options.screenshotFrame.value_or(0);
        // The session's own tick keeps the level clock and the held drive button.
        settings.afterFrame = afterFrame;
        settings.tick = [&](float dt) { session->Tick(dt); };
        engine::SdlRunResult result;
        if (!engine::SdlRunLoop::Run(session->world(), backend, settings, result)) {
            std::fprintf(stderr, "scooter: %s\n", result.error.c_str());
            return 1;
        }
    } else {
        while (!engine::Application::isQuitting()) {
            session->Tick(*frameTime);
            if (!afterFrame()) break;
        }
    }

    if (!options.level) return 0;
    if (finished) {
        std::printf("finished level %d in %.1f s\n", *options.level, session->LevelSeconds());
        return 0;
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
    app.add_flag("--headless", options.headless, "run without a window");
    app.add_option("--assets", options.assets, "the game's assets folder (default: ./assets, else the built-in one)");
    app.add_option("--data-dir", options.dataDir, "where save files go (default: the user's data folder)");
    app.add_option("--level", options.level, "select level N (from 0) and go straight to it")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--hold", options.hold, "hold the drive button from the start");
    app.add_option("--max-seconds", options.maxSeconds, "stop after this many simulated seconds")
        ->check(CLI::PositiveNumber);
    app.add_option("--fixed-dt", options.frameTime, "seconds per frame (default: real time in a window, 1/60 headless)")
        ->check(CLI::PositiveNumber);
    app.add_option("--input-script", options.inputScript, "an input script to replay (see docs/formats.md)");
    app.add_option("--screenshot", options.screenshot, "write a frame as a PNG");
    app.add_option("--screenshot-frame", options.screenshotFrame, "the frame to write (default: the last)")
        ->check(CLI::PositiveNumber);
    app.add_option("--renderer", options.renderer, "accelerated (default) or software")
        ->check(CLI::IsMember({"accelerated", "software"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "scooter: %s\n\n%s", e.what(), app.help().c_str());
        return 2;
    }
    return Play(options);
}
