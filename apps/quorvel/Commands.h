#pragma once

// The quorvel commands, one source file each: main.cpp parses the command line and calls one.
// Each returns the exit code: 0 on success, 1 when content is faulty.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/AppRun.h"
#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
class AssetDatabase;
}

namespace quorvel {

struct RunCommandOptions {
    std::string scene;
    std::string assetsDir;
    std::string dataDir;
    // Headless runs default to 600 frames; a window runs until it is closed.
    std::optional<int> frames;
    apps::RunOptions run;
};

int RunCommand(const RunCommandOptions& options);
int ValidateCommand(const std::vector<std::string>& files, const std::string& assetsDir);
int CatalogueCommand(bool json);
int SchemaCommand(const std::string& dir);
int FormatCommand(const std::vector<std::string>& files, bool check);

// The assets folder a content file belongs to: `given` when set, else the nearest folder above
// the file that holds a project.json, else "assets".
std::filesystem::path AssetsRootFor(const std::filesystem::path& file, const std::string& given);

// Whether loaded content has renderers but no camera: it then shows only its UI.
bool DrawsWithoutCamera(const engine::LoadedContent& loaded);

// One line per fault, to standard error.
void PrintErrors(const engine::ContentErrors& errors);

// A world with content loading, the way every command that loads content needs it.
struct ContentSession {
    explicit ContentSession(const std::filesystem::path& root);
    engine::World world;
    engine::AssetDatabase* assets;
};

}  // namespace quorvel
