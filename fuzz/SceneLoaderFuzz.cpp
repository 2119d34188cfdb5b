// Feeds arbitrary bytes to the scene loader. Whatever the input, loading must end in either a
// scene or a list of faults, never a crash, a leak or undefined behaviour; and a scene that
// loads must load again from its canonical form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "FuzzFileInput.h"
#include "TestTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentFormatter.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneTypes.h"

namespace {

struct Fixture {
    Fixture() {
        engine::RegisterSceneTypes(engine::TypeRegistry::Global());
        engine::testing::RegisterTestTypes();
        auto database =
            std::make_unique<engine::AssetDatabase>(std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/content");
        assets = database.get();
        world.AddSystem(std::move(database));
        engine::ContentErrors errors;
        assets->LoadProjectSettings(errors);
    }
    engine::World world;
    engine::AssetDatabase* assets;
};

bool LoadOnce(Fixture& fixture, std::string_view text) {
    engine::Scene* scene = fixture.world.CreateScene("fuzz");
    engine::ContentErrors errors;
    engine::LoadedContent loaded;
    const bool ok = engine::LoadContentText(text, "fuzz", *scene, fixture.assets, true, loaded, errors);
    if (ok == !errors.empty()) std::abort();  // success comes without faults, failure with them
    fixture.world.Tick(0.02f);
    fixture.world.UnloadScene(scene);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Fixture fixture;
    const std::optional<std::string> input = fuzz::ReadThroughFile(data, size, "fuzz.scene.json");
    if (!input) return 0;
    const std::string_view text = *input;
    if (!LoadOnce(fixture, text)) return 0;
    std::string formatted;
    engine::ContentErrors errors;
    if (!engine::FormatContent(text, "fuzz", formatted, errors)) std::abort();
    if (!LoadOnce(fixture, formatted)) std::abort();
    return 0;
}
