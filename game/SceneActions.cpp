#include "game/SceneActions.h"

#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"

namespace QuorvelGameKit {

void SceneActions::_RestartScene() {
    // Only the scene kept across loads is left once every other scene is gone: nothing to restart.
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active) return;
    engine::SceneManager::LoadScene(active->name(), engine::LoadSceneMode::Single);
}

void SceneActions::_LoadScene(const std::string& sceneName) {
    engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single);
}

void SceneActions::_LoadSceneAdd(const std::string& sceneName) {
    engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Additive);
}

void SceneActions::Reflect(engine::Reflector& r) {
    r.Method("_RestartScene", &SceneActions::_RestartScene);
    r.Method("_LoadScene", &SceneActions::_LoadScene);
    r.Method("_LoadSceneAdd", &SceneActions::_LoadSceneAdd);
}

}  // namespace QuorvelGameKit
