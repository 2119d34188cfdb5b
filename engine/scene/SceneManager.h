#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/scene/ContentError.h"

namespace engine {

class AssetDatabase;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Carries out scene loads at the end of the frame in which they were asked for. A single load
// destroys the objects of every loaded scene except those kept across loads; a scene file that
// cannot be loaded is reported and changes nothing.
class SceneSystem final : public WorldSystem {
public:
    explicit SceneSystem(AssetDatabase& assets) : assets_(assets) {}

    void RequestLoad(std::string_view name, LoadSceneMode mode);
    // Loads at once (tools, tests, the first scene); false with the reasons when it cannot.
    bool LoadNow(std::string_view name, LoadSceneMode mode, ContentErrors& errors);
    bool HasPendingLoads() const { return !pending_.empty(); }

    void OnEndOfFrame() override;

private:
    struct Request {
        std::string name;
        LoadSceneMode mode;
    };
    AssetDatabase& assets_;
    std::vector<Request> pending_;
};

// The scene-loading calls components make.
class SceneManager {
public:
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // By the scene's position in the project's scene list.
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* GetActiveScene();
    static Scene* GetSceneByName(std::string_view name);
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();
};

}  // namespace engine
