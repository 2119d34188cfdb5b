/*
 * Holds what several commands need around loaded content: finding the assets folder, setting up a
 * world that can load, and reporting faults or a lacking camera.
 */
#include "Commands.h"

#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"

namespace quorvel {

std::filesystem::path AssetsRootFor(const std::filesystem::path& file, const std::string& given) {
    if (!given.empty()) return given;
    std::error_code code;
    // Made absolute first, so that a bare file name has folders to climb. The root folder is its
    // own parent, which is what ends the climb when no project.json turns up.
    for (std::filesystem::path at = std::filesystem::absolute(file, code).parent_path(); !at.empty();
         at = at.parent_path()) {
        if (std::filesystem::exists(at / "project.json", code)) return at;
        if (at == at.parent_path()) break;
    }
    return "assets";
}

bool DrawsWithoutCamera(const engine::LoadedContent& loaded) {
    bool renderers = false;
    for (const auto& [id, object] : loaded.objectsById) {
        if (object->GetComponent<engine::Camera>()) return false;
        renderers = renderers || object->GetComponent<engine::Renderer>() != nullptr;
    }
    return renderers;
}

void PrintErrors(const engine::ContentErrors& errors) {
    for (const engine::ContentError& error : errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
}

ContentSession::ContentSession(const std::filesystem::path& root) {
    auto database = std::make_unique<engine::AssetDatabase>(root);
    // Taken before the move empties the pointer. The world owns the database from then on, so
    // assets is valid no longer than the world.
    assets = database.get();
    world.AddSystem(std::move(database));
    world.AddSystem(std::make_unique<engine::SceneSystem>(*assets));
}

}  // namespace quorvel
