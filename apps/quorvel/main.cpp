// quorvel: runs, checks and describes content.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DemoComponents.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Catalogue.h"
#include "engine/scene/ContentFormatter.h"
#include "engine/scene/ContentSchema.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlAppBackend.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRunLoop.h"
#include "game/GameTypes.h"
#include "kit/KitTypes.h"

namespace fs = std::filesystem;

namespace {

void RegisterAllTypes() {
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    QuorvelGameKit::RegisterKitTypes(engine::TypeRegistry::Global());
    RegisterGameTypes(engine::TypeRegistry::Global());
    quorvel::RegisterDemoTypes();
}

void PrintErrors(const engine::ContentErrors& errors) {
    for (const engine::ContentError& error : errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
}

// The assets folder a content file belongs to: the nearest folder above it with a project.json.
fs::path AssetsRootFor(const fs::path& file, const std::string& given) {
    if (!given.empty()) return given;
    std::error_code code;
    for (fs::path at = fs::absolute(file, code).parent_path(); !at.empty(); at = at.parent_path()) {
        if (fs::exists(at / "project.json", code)) return at;
        if (at == at.parent_path()) break;
    }
    return "assets";
}

// A world with content loading, the way every command needs it.
struct Session {
    explicit Session(const fs::path& root) {
        auto database = std::make_unique<engine::AssetDatabase>(root);
        assets = database.get();
        world.AddSystem(std::move(database));
        world.AddSystem(std::make_unique<engine::SceneSystem>(*assets));
    }
    engine::World world;
    engine::AssetDatabase* assets;
};

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The scene's path under the assets folder, given a scene name or a file path.
std::string SceneArgumentToPath(const std::string& scene, const engine::AssetDatabase& assets) {
    if (const engine::SceneEntry* entry = assets.settings().FindScene(scene)) return entry->path;
    if (EndsWith(scene, engine::AssetDatabase::kSceneExtension)) {
        std::error_code code;
        fs::path relative = fs::relative(fs::absolute(scene), fs::absolute(assets.root()), code);
        std::string path = relative.generic_string();
        return path.substr(0, path.size() - std::string(engine::AssetDatabase::kSceneExtension).size());
    }
    return "Scenes/" + scene;
}

struct RunOptions {
    std::string scene;
    std::string assetsDir;
    std::string dataDir;
    std::string inputScript;
    bool headless = false;
    // Headless runs default to 600 frames; a window runs until it is closed.
    std::optional<int> frames;
    // Headless runs default to 1/60 s; a window runs on real time.
    std::optional<float> frameTime;
    std::string screenshot;
    std::optional<int> screenshotFrame;
    std::string renderer = "accelerated";
};

constexpr int kHeadlessFrames = 600;
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

int Run(const RunOptions& options) {
    Session session(options.assetsDir.empty() ? fs::path("assets") : fs::path(options.assetsDir));
    if (!options.dataDir.empty()) session.world.persistentDataPath(options.dataDir);
    engine::ContentErrors errors;
    if (!session.assets->LoadProjectSettings(errors)) {
        PrintErrors(errors);
        return 1;
    }
    if (!options.inputScript.empty()) {
        std::optional<engine::InputScript> script = engine::InputScript::Load(options.inputScript, errors);
        if (!script) {
            PrintErrors(errors);
            return 1;
        }
        engine::InputSystem::Current().PlayScript(std::move(*script));
    }
    engine::SdlAppRequest request;
    request.title = session.assets->settings().productName;
    request.headless = options.headless;
    request.needsPictures = !options.screenshot.empty();
    request.renderer =
        options.renderer == "software" ? engine::RendererChoice::Software : engine::RendererChoice::Accelerated;
    engine::SdlAppBackend opened = engine::OpenSdlAppBackend(request);
    if (!opened.ok) {
        std::fprintf(stderr, "quorvel run: %s\n", opened.error.c_str());
        return 1;
    }
    std::unique_ptr<engine::SdlBackend>& backend = opened.backend;
    const bool windowed = opened.windowed;
    if (backend) {
        backend->Attach(session.world);
        if (windowed) engine::AudioSystem::Of(session.world).SetBackend(engine::SdlBackend::CreateAudioOutput());
        std::printf("drawing with SDL's %s renderer (%s video)\n", backend->window().rendererName().c_str(),
                    backend->window().videoDriver().c_str());
    }
    const std::string path = SceneArgumentToPath(options.scene, *session.assets);
    const fs::path file = session.assets->FileOf(path, engine::AssetDatabase::kSceneExtension);
    std::string text, readError;
    if (!engine::ReadTextFile(file, text, readError)) {
        std::fprintf(stderr, "%s: %s\n", file.string().c_str(), readError.c_str());
        return 1;
    }
    engine::Scene* target = session.world.CreateScene(fs::path(path).filename().string());
    session.world.SetActiveScene(target);
    engine::LoadedContent loaded;
    if (!engine::LoadContentText(text, file.string(), *target, session.assets, true, loaded, errors)) {
        PrintErrors(errors);
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    if (backend) {
        engine::SdlRunSettings settings;
        settings.frames = options.frames.value_or(windowed ? 0 : kHeadlessFrames);
        settings.frameTime = options.frameTime;
        if (!windowed && !settings.frameTime) settings.frameTime = kHeadlessFrameTime;
        settings.pace = windowed;
        settings.screenshot = options.screenshot;
        settings.screenshotFrame = options.screenshotFrame.value_or(0);
        engine::SdlRunResult result;
        if (!engine::SdlRunLoop::Run(session.world, *backend, settings, result)) {
            std::fprintf(stderr, "quorvel run: %s\n", result.error.c_str());
            return 1;
        }
        if (result.screenshotWritten)
            std::printf("screenshot of frame %d: %s\n",
                        settings.screenshotFrame > 0 ? settings.screenshotFrame : result.frames,
                        options.screenshot.c_str());
    } else {
        const int frames = options.frames.value_or(kHeadlessFrames);
        const float frameTime = options.frameTime.value_or(kHeadlessFrameTime);
        for (int i = 0; i < frames && !engine::Application::isQuitting(); ++i) session.world.Tick(frameTime);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    engine::Scene* active = session.world.activeScene();
    std::printf("%s: %d frames, %.3f s simulated in %.3f s\n", path.c_str(), session.world.time().frameCount,
                session.world.time().time, wall);
    if (!active) return 0;
    std::printf("scene '%s', %zu root objects:\n", active->name().c_str(), active->rootCount());
    std::size_t shown = 0;
    for (engine::GameObject* root : active->GetRootGameObjects()) {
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
    return 0;
}

void PrintWarnings(const std::string& file, const engine::LoadedContent& loaded) {
    for (const auto& [id, object] : loaded.objectsById) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            std::vector<std::string> warnings;
            object->ComponentAt(i)->CollectWarnings(warnings);
            for (const std::string& warning : warnings)
                std::printf("%s: warning: object %lld '%s': %s\n", file.c_str(), static_cast<long long>(id),
                            object->name().c_str(), warning.c_str());
        }
    }
}

bool ValidateFile(const std::string& file, const std::string& assetsDir) {
    const fs::path root = AssetsRootFor(file, assetsDir);
    Session session(root);
    engine::ContentErrors errors;
    session.assets->LoadProjectSettings(errors);
    const std::string name = fs::path(file).filename().string();
    if (name == "project.json") {
        PrintErrors(errors);
        return errors.empty();
    }
    if (!errors.empty()) {
        PrintErrors(errors);
        return false;
    }
    if (EndsWith(name, engine::AssetDatabase::kAssetExtension)) {
        std::error_code code;
        std::string path = fs::relative(fs::absolute(file), fs::absolute(root), code).generic_string();
        path = path.substr(0, path.size() - std::string(engine::AssetDatabase::kAssetExtension).size());
        const bool ok = session.assets->LoadAsset(path, errors) != nullptr;
        PrintErrors(errors);
        return ok;
    }
    std::string text, readError;
    if (!engine::ReadTextFile(file, text, readError)) {
        std::fprintf(stderr, "%s:0:0: %s\n", file.c_str(), readError.c_str());
        return false;
    }
    engine::Scene* scene = session.world.CreateScene("validate");
    engine::LoadedContent loaded;
    const bool ok = engine::LoadContentText(text, file, *scene, session.assets, false, loaded, errors);
    PrintErrors(errors);
    if (ok) PrintWarnings(file, loaded);
    return ok && errors.empty();
}

int Format(const std::vector<std::string>& files, bool check) {
    int status = 0;
    for (const std::string& file : files) {
        std::string text, readError, formatted;
        if (!engine::ReadTextFile(file, text, readError)) {
            std::fprintf(stderr, "%s:0:0: %s\n", file.c_str(), readError.c_str());
            status = 1;
            continue;
        }
        engine::ContentErrors errors;
        if (!engine::FormatContent(text, file, formatted, errors)) {
            PrintErrors(errors);
            status = 1;
            continue;
        }
        if (formatted == text) continue;
        if (check) {
            std::printf("%s: not in canonical form\n", file.c_str());
            status = 1;
            continue;
        }
        // Write beside the file and rename over it, so a failed write never leaves half a file.
        const std::string temporary = file + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << formatted;
            if (!out.flush()) {
                std::fprintf(stderr, "%s: cannot write %s\n", file.c_str(), temporary.c_str());
                status = 1;
                continue;
            }
        }
        std::error_code code;
        fs::rename(temporary, file, code);
        if (code) {
            std::fprintf(stderr, "%s: cannot replace the file: %s\n", file.c_str(), code.message().c_str());
            fs::remove(temporary, code);
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAllTypes();
    CLI::App app{"quorvel: runs, checks and describes game content", "quorvel"};
    app.require_subcommand(1);

    RunOptions runOptions;
    CLI::App* run = app.add_subcommand("run", "run a scene (headless: a summary is printed at the end)");
    run->add_option("scene", runOptions.scene, "scene name from project.json, or a .scene.json file")->required();
    run->add_flag("--headless", runOptions.headless, "run without a window (also the case when there is no display)");
    run->add_option("--frames", runOptions.frames, "number of frames (default: 600 headless, until closed in a window)")
        ->check(CLI::PositiveNumber);
    run->add_option("--fixed-dt", runOptions.frameTime,
                    "seconds per frame (default: 1/60 headless, real time in a window)")
        ->check(CLI::PositiveNumber);
    CLI::Option* screenshot = run->add_option("--screenshot", runOptions.screenshot,
                                              "write a frame as a PNG (drawn offscreen when headless)");
    run->add_option("--screenshot-frame", runOptions.screenshotFrame, "the frame to write (default: the last)")
        ->check(CLI::PositiveNumber)
        ->needs(screenshot);
    run->add_option("--renderer", runOptions.renderer, "accelerated (falls back to software) or software")
        ->check(CLI::IsMember({"accelerated", "software"}));
    run->add_option("--assets", runOptions.assetsDir, "the assets folder (default: assets)");
    run->add_option("--data-dir", runOptions.dataDir, "where save files go (default: the user's data folder)");
    run->add_option("--input", runOptions.inputScript, "an input script to replay (see docs/formats.md)");

    std::string assetsDir;

    std::vector<std::string> files;
    CLI::App* validate = app.add_subcommand("validate", "check content files; one line per fault");
    validate->add_option("files", files, "scene, prefab, asset or project files")->required();
    validate->add_option("--assets", assetsDir, "the assets folder (default: the nearest with project.json)");

    bool json = false;
    CLI::App* catalogue = app.add_subcommand("catalogue", "list every type with its fields and methods");
    catalogue->add_flag("--json", json, "as JSON");

    std::string schemaDir;
    CLI::App* schema = app.add_subcommand("schema", "write JSON Schema files for editors");
    schema->add_option("dir", schemaDir, "output folder")->required();

    bool check = false;
    CLI::App* format = app.add_subcommand("format", "rewrite content files in the canonical form");
    format->add_option("files", files, "content files")->required();
    format->add_flag("--check", check, "only report files that are not canonical");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "quorvel: %s\n\n%s", e.what(), app.help().c_str());
        return 2;
    }

    if (*run) return Run(runOptions);
    if (*validate) {
        bool ok = true;
        for (const std::string& file : files) ok = ValidateFile(file, assetsDir) && ok;
        return ok ? 0 : 1;
    }
    if (*catalogue) {
        const auto& registry = engine::TypeRegistry::Global();
        std::printf(
            "%s", json ? (engine::WriteJson(engine::CatalogueJson(registry), engine::JsonStyle::Pretty) + "\n").c_str()
                       : engine::CatalogueText(registry).c_str());
        return 0;
    }
    if (*schema) {
        std::string error;
        if (!engine::WriteContentSchemas(engine::TypeRegistry::Global(), schemaDir, error)) {
            std::fprintf(stderr, "quorvel schema: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (*format) return Format(files, check);
    return 2;
}
