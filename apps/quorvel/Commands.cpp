#include "Commands.h"

#include <cstdio>
#include <memory>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"

namespace quorvel {

void PrintErrors(const engine::ContentErrors& errors) {
    for (const engine::ContentError& error : errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
}

ContentSession::ContentSession(const std::filesystem::path& root) {
    auto database = std::make_unique<engine::AssetDatabase>(root);
    assets = database.get();
    world.AddSystem(std::move(database));
    world.AddSystem(std::make_unique<engine::SceneSystem>(*assets));
}

}  // namespace quorvel
