// The project settings loader under arbitrary bytes: a load either succeeds, or fails with at
// least one error and leaves the settings that were in place before.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentFormatter.h"
#include "engine/scene/SceneTypes.h"

namespace {

// The folder the input is written into as project.json; removed when the run ends (libFuzzer
// ends a run by exit, which destroys it).
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() / ("quorvel-fuzz-project-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& Folder() {
    static const ScratchFolder folder;
    return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static engine::World world;
    static bool registered = (engine::RegisterSceneTypes(engine::TypeRegistry::Global()), true);
    (void)registered;
    {
        std::ofstream out(Folder() / "project.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::AssetDatabase assets(Folder());
    engine::ProjectSettings sentinel;
    sentinel.productName = "before";
    assets.settings(sentinel);
    engine::ContentErrors errors;
    if (!assets.LoadProjectSettings(errors)) {
        if (errors.empty() || assets.settings().productName != "before") std::abort();
        return 0;
    }
    if (!errors.empty()) std::abort();
    return 0;
}
