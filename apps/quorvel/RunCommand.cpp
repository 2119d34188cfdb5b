// quorvel run: loads a scene, runs it (in a window or headless), prints a summary of its roots.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Commands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sdl/SdlBackend.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;

constexpr int kHeadlessFrames = 600;

bool IsSceneFile(const std::string& scene) { return scene.ends_with(engine::AssetDatabase::kSceneExtension); }

// The scene's path under the assets folder, given a scene name or a file path.
std::string SceneArgumentToPath(const std::string& scene, const engine::AssetDatabase& assets) {
    // The project settings are asked first, so a scene listed there wins over both readings below.
    if (const engine::SceneEntry* entry = assets.settings().FindScene(scene)) return entry->path;
    if (IsSceneFile(scene)) {
        std::error_code code;
        // The path is taken relative to the assets folder and loses its extension: a scene file
        // Main in the folder Scenes under the root becomes "Scenes/Main".
        fs::path relative = fs::relative(fs::absolute(scene), fs::absolute(assets.root()), code);
        std::string path = relative.generic_string();
        return path.substr(0, path.size() - std::string(engine::AssetDatabase::kSceneExtension).size());
    }
    // A bare name is looked for in the Scenes folder: "Main" becomes "Scenes/Main".
    return "Scenes/" + scene;
}

void PrintSummary(const std::string& path, engine::World& world, double wallSeconds) {
    engine::Scene* active = world.activeScene();
    std::printf("%s: %d frames, %.3f s simulated in %.3f s\n", path.c_str(), world.time().frameCount, world.time().time,
                wallSeconds);
    if (!active) return;
    std::printf("scene '%s', %zu root objects:\n", active->name().c_str(), active->rootCount());
    std::size_t shown = 0;
    for (engine::GameObject* root : active->GetRootGameObjects()) {
        // Twenty roots are listed and the twenty-first becomes the dots. The count printed above
        // still covers them all.
        if (++shown > 20) {
            std::printf("  ...\n");
            break;
        }
        // Adding zero turns a negative zero into a plain one for printing.
        const engine::Vector3 p = root->transform()->position() + engine::Vector3::zero();
        const engine::Vector3 e = root->transform()->eulerAngles() + engine::Vector3::zero();
        std::printf("  %-16s %s position (%.2f, %.2f, %.2f) rotation (%.1f, %.1f, %.1f)\n", root->name().c_str(),
                    root->activeInHierarchy() ? "active  " : "inactive", p.x, p.y, p.z, e.x, e.y, e.z);
    }
}

}  // namespace

int RunCommand(const RunCommandOptions& options) {
    // A scene file belongs to the project above it, wherever the command runs from.
    const bool sceneFile = IsSceneFile(options.scene);
    // A scene given by name has no folder to climb from, so its assets folder defaults to "assets"
    // under the working directory.
    ContentSession session(sceneFile ? AssetsRootFor(options.scene, options.assetsDir)
                                     : fs::path(options.assetsDir.empty() ? "assets" : options.assetsDir));
    if (!options.dataDir.empty()) session.world.dataFolder(options.dataDir);
    engine::ContentErrors errors;
    // Loaded before anything else, because the window title and the scene lookup below both read
    // the settings.
    if (!session.assets->LoadProjectSettings(errors)) {
        PrintErrors(errors);
        return 1;
    }
    // Declared after the session, so it is destroyed first, while the world its backend was
    // attached to still exists.
    apps::AppRun run("quorvel run", options.run);
    if (!run.Open(session.world, session.assets->settings().productName)) return 1;
    if (engine::SdlBackend* backend = run.backend())
        std::printf("drawing with SDL's %s renderer (%s video)\n", backend->window().rendererName().c_str(),
                    backend->window().videoDriver().c_str());
    const std::string path = SceneArgumentToPath(options.scene, *session.assets);
    // A scene file is read, and named in messages, as given.
    const fs::path file =
        sceneFile ? fs::path(options.scene) : session.assets->FileOf(path, engine::AssetDatabase::kSceneExtension);
    std::string text, readError;
    if (!engine::ReadTextFile(file, text, readError)) {
        std::fprintf(stderr, "%s: %s\n", file.string().c_str(), readError.c_str());
        return 1;
    }
    // Named after the last part of the path: "Scenes/Main" gives a scene called "Main". It is made
    // the active scene, which is the one PrintSummary reports on.
    engine::Scene* target = session.world.CreateScene(fs::path(path).filename().string());
    session.world.SetActiveScene(target);
    engine::LoadedContent loaded;
    if (!engine::LoadContentText(text, file.string(), *target, session.assets, true, loaded, errors)) {
        PrintErrors(errors);
        return 1;
    }
    if (DrawsWithoutCamera(loaded))
        std::fprintf(stderr, "quorvel run: no camera renders this scene: only its UI is drawn\n");
    // The error count is a running total, so it is noted after loading and compared after the run.
    // What was logged earlier does not fail the run.
    const long long errorsBefore = engine::Log::ErrorCount();
    const auto started = std::chrono::steady_clock::now();
    apps::RunFrames frames;
    // A given count wins, even in a window. Otherwise 0 lets a window run on, and a headless run
    // stops after 600 frames, which is 10 simulated seconds at the default step of 1/60 s.
    frames.count = options.frames.value_or(run.windowed() ? 0 : kHeadlessFrames);
    engine::SdlRunResult result;
    if (!run.Run(frames, result)) return 1;
    // With no frame named, or 0, the screenshot shows the last frame, so the number of frames run
    // is printed: 600 after a default headless run.
    if (result.screenshotWritten)
        std::printf("screenshot of frame %d: %s\n",
                    options.run.screenshotFrame.value_or(0) > 0 ? *options.run.screenshotFrame : result.frames,
                    options.run.screenshot.c_str());
    // Covers the frame loop but not the loading, as the clock was started just before the run.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Printed before the logged errors are judged, so a run that ends with exit code 1 for them
    // still shows its summary.
    PrintSummary(path, session.world, wall);
    // A run whose saves failed, or that met any other fault it logged, did not do its job.
    if (const long long logged = engine::Log::ErrorCount() - errorsBefore; logged > 0) {
        std::fprintf(stderr, "quorvel run: the run logged %lld error%s\n", logged, logged == 1 ? "" : "s");
        return 1;
    }
    return 0;
}

}  // namespace quorvel
