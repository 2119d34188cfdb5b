// quorvel validate: loads content files the way the game would, without running them, and prints
// one line per fault and the warnings components give about their settings.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Scene.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneLoader.h"
#include "kit/persistence/GameData.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;

// Answers whether no component reported an error (warnings alone pass).
bool PrintComponentChecks(const std::string& file, const engine::LoadedContent& loaded) {
    // Turns false at the first error and stays so, while the loops go on so that one pass reports
    // every component.
    bool ok = true;
    const std::string printable = engine::PrintableText(file);
    for (const auto& [id, object] : loaded.objectsById) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            // Fresh lists for each component, so that one component's messages are not printed
            // again for the next.
            std::vector<std::string> errors, warnings;
            object->ComponentAt(i)->CollectErrors(errors);
            object->ComponentAt(i)->CollectWarnings(warnings);
            // Names and the settings a check quotes come from the file: printed escaped.
            const std::string name = engine::PrintableText(object->name());
            for (const std::string& error : errors)
                std::printf("%s: error: object %lld '%s': %s\n", printable.c_str(), static_cast<long long>(id),
                            name.c_str(), engine::PrintableText(error).c_str());
            for (const std::string& warning : warnings)
                std::printf("%s: warning: object %lld '%s': %s\n", printable.c_str(), static_cast<long long>(id),
                            name.c_str(), engine::PrintableText(warning).c_str());
            ok = ok && errors.empty();
        }
    }
    return ok;
}

// Two stores of one scene with one key would write one file, each over the other's data; the
// second is refused at run time.
void PrintSharedSaveKeys(const std::string& file, const engine::LoadedContent& loaded) {
    // Maps a save key to the id and name of the first object found using it.
    std::map<std::string, std::pair<long long, std::string>> owners;
    // Copied into a std::map to go through the objects by ascending id. The lowest id then counts
    // as the owner, and the warnings come in a fixed order.
    const std::map<int64_t, engine::GameObject*> inFileOrder(loaded.objectsById.begin(), loaded.objectsById.end());
    for (const auto& [id, object] : inFileOrder) {
        const QuorvelGameKit::GameData* store = object->GetComponent<QuorvelGameKit::GameData>();
        if (!store) continue;
        // try_emplace leaves an existing entry alone, so the first owner stays on record. If
        // objects 4, 7 and 9 share a key, 7 and 9 each get a warning that names 4.
        const auto [first, inserted] =
            owners.try_emplace(store->_SaveFileName, static_cast<long long>(id), object->name());
        if (inserted) continue;
        std::printf(
            "%s: warning: object %lld '%s': _SaveFileName '%s' is also the key of object %lld '%s': one file "
            "has one owner, so this store is refused at run time\n",
            engine::PrintableText(file).c_str(), static_cast<long long>(id),
            engine::PrintableText(object->name()).c_str(), engine::PrintableText(store->_SaveFileName).c_str(),
            first->second.first, engine::PrintableText(first->second.second).c_str());
    }
}

// Each file gets a session of its own, so files may belong to different projects and nothing
// loaded for one is seen by the next. The name decides the check: project.json is done once the
// settings are loaded, an asset goes through the database, and anything else is loaded as a scene.
bool ValidateFile(const std::string& file, const std::string& assetsDir) {
    const fs::path root = AssetsRootFor(file, assetsDir);
    ContentSession session(root);
    engine::ContentErrors errors;
    // The result is not needed, because the error list tells the outcome on both paths below.
    session.assets->LoadProjectSettings(errors);
    const std::string name = fs::path(file).filename().string();
    if (name == "project.json") {
        PrintErrors(errors);
        return errors.empty();
    }
    // Faulty settings end the check here, before any content is loaded against them.
    if (!errors.empty()) {
        PrintErrors(errors);
        return false;
    }
    if (name.ends_with(engine::AssetDatabase::kAssetExtension)) {
        std::error_code code;
        // LoadAsset takes a path relative to the root and without extension: an asset file Sword
        // in the folder Items becomes "Items/Sword".
        std::string path = fs::relative(fs::absolute(file), fs::absolute(root), code).generic_string();
        path = path.substr(0, path.size() - std::string(engine::AssetDatabase::kAssetExtension).size());
        const bool ok = session.assets->LoadAsset(path, errors) != nullptr;
        PrintErrors(errors);
        return ok;
    }
    std::string text, readError;
    if (!engine::ReadTextFile(file, text, readError)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), readError.c_str());
        return false;
    }
    engine::Scene* scene = session.world.CreateScene("validate");
    engine::LoadedContent loaded;
    const bool ok = engine::LoadContentText(text, file, *scene, session.assets, false, loaded, errors);
    PrintErrors(errors);
    // Components are checked only after a load that succeeded. The two checks that follow print
    // warnings and have no say in the result.
    const bool checked = ok && PrintComponentChecks(file, loaded);
    if (ok) PrintSharedSaveKeys(file, loaded);
    if (ok && DrawsWithoutCamera(loaded))
        std::printf("%s: warning: no camera renders this scene\n", engine::PrintableText(file).c_str());
    // Faults listed by the loader fail the file even when the load itself answered true.
    return checked && errors.empty();
}

}  // namespace

int ValidateCommand(const std::vector<std::string>& files, const std::string& assetsDir) {
    bool ok = true;
    // ValidateFile stands left of the && so that it runs for each file. The other way round, the
    // first faulty file would keep the rest from being checked.
    for (const std::string& file : files) ok = ValidateFile(file, assetsDir) && ok;
    return ok ? 0 : 1;
}

}  // namespace quorvel
