/*
 * Loads scenes by name, either at once through LoadNow or at the end of the frame through requests
 * queued in pending_. The static SceneManager calls find the SceneSystem of the current world and
 * only queue there, so a component that asks for a load keeps running in its old scene until
 * OnEndOfFrame. LoadNow builds the new scene suspended beside the old ones, and unloads those and
 * wakes the new objects only once the build has succeeded.
 */
#include "engine/scene/SceneManager.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

void SceneSystem::RequestLoad(std::string_view name, LoadSceneMode mode) {
    pending_.push_back({std::string(name), mode});
}

void SceneSystem::OnEndOfFrame() {
    // The queue is swapped out first, so a request made while these loads run, say by an object
    // that wakes, lands in the emptied pending_ and waits for the next call.
    std::vector<Request> requests;
    requests.swap(pending_);
    for (const Request& request : requests) {
        ContentErrors errors;
        if (!LoadNow(request.name, request.mode, errors)) {
            Log::Error("Scene '{}' was not loaded:", request.name);
            for (const ContentError& error : errors) Log::Error(error.ToString());
        }
    }
}

bool SceneSystem::LoadNow(std::string_view name, LoadSceneMode mode, ContentErrors& errors) {
    const ProjectSettings& settings = assets_.settings();
    const SceneEntry* entry = settings.FindScene(name);
    // A name missing from the project's list is still tried as a file: "Menu" becomes
    // "Scenes/Menu". Only if that cannot be read either does the error say there is no such scene.
    const std::string path = entry ? entry->path : "Scenes/" + std::string(name);
    const std::filesystem::path file = assets_.FileOf(path, AssetDatabase::kSceneExtension);
    std::string text, readError;
    if (!ReadTextFile(file, text, readError)) {
        errors.push_back(
            {file.string(), 0, 0, entry ? readError : "no scene '" + std::string(name) + "' (" + readError + ")"});
        return false;
    }
    // The world is untouched up to here, so an unreadable file needs no undoing.
    World& world = World::Current();
    Scene* previousActive = world.activeScene();
    Scene* scene = world.CreateScene(name);
    for (std::size_t i = 0; i < settings.scenes.size(); ++i)
        if (settings.scenes[i].name == name) scene->buildIndex(static_cast<int>(i));
    LoadedContent loaded;
    if (!LoadContentText(text, file.string(), *scene, &assets_, false, loaded, errors)) {
        world.UnloadScene(scene);
        // CreateScene and UnloadScene may have moved the active scene, so the earlier one is put
        // back.
        world.SetActiveScene(previousActive);
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        // Gathered first, so that world.scenes() is not being walked while scenes are unloaded.
        std::vector<Scene*> old;
        for (const auto& s : world.scenes())
            if (s.get() != scene && !s->keepOnLoad()) old.push_back(s.get());
        for (Scene* s : old) world.UnloadScene(s);
        world.SetActiveScene(scene);
    } else {
        world.SetActiveScene(previousActive ? previousActive : scene);
    }
    // Woken last: by now the old scenes are unloaded and the active scene is settled.
    for (GameObject* root : loaded.roots) world.Resume(root);
    return true;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (SceneSystem* system = World::FindSystem<SceneSystem>())
        system->RequestLoad(name, mode);
    else
        Log::Error("LoadScene('{}'): this world has no scene system", name);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    AssetDatabase* assets = World::FindSystem<AssetDatabase>();
    // Without an asset database the list is an empty temporary, kept alive by the reference, and
    // every index is refused below.
    const auto& scenes = assets ? assets->settings().scenes : std::vector<SceneEntry>{};
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= scenes.size()) {
        Log::Error("LoadScene({}): the project lists {} scenes", buildIndex, scenes.size());
        return;
    }
    LoadScene(scenes[static_cast<std::size_t>(buildIndex)].name, mode);
}

Scene* SceneManager::GetActiveScene() { return World::Current().activeScene(); }

Scene* SceneManager::GetSceneByName(std::string_view name) { return World::Current().FindScene(name); }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded()) return false;
    World::Current().SetActiveScene(scene);
    return true;
}

int SceneManager::sceneCount() {
    int count = 0;
    for (const auto& scene : World::Current().scenes())
        if (!scene->keepOnLoad()) ++count;
    return count;
}

}  // namespace engine
