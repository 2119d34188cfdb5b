// The project settings loader under arbitrary bytes: a load either succeeds, or fails with at
// least one error and leaves the settings that were in place before. The scratch folder goes when
// the run ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzFileInput.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentFormatter.h"
#include "engine/scene/SceneTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static engine::World world;
    static bool registered = (engine::RegisterSceneTypes(engine::TypeRegistry::Global()), true);
    (void)registered;
    // The loader reads the file itself, through the engine's reader and its limit, which a
    // project file that loads replaces with its own.
    engine::FileReader::SetMaxBytes(fuzz::kMaxInputBytes);
    fuzz::WriteInput(fuzz::Scratch() / "project.json", data, size);
    engine::AssetDatabase assets(fuzz::Scratch());
    engine::ProjectSettings sentinel;
    sentinel.productName = "before";
    assets.settings(sentinel);
    engine::ContentErrors errors;
    if (!assets.LoadProjectSettings(errors)) {
        if (errors.empty() || assets.settings().productName != "before") std::abort();
        if (engine::FileReader::MaxBytes() != fuzz::kMaxInputBytes) std::abort();
        return 0;
    }
    if (!errors.empty() || size > static_cast<std::size_t>(fuzz::kMaxInputBytes)) std::abort();
    if (engine::FileReader::MaxBytes() != int64_t{assets.settings().maxFileKiB} * 1024) std::abort();
    return 0;
}
