#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Scene changes for editor-wired events. Loads take effect at the end of the frame.
class SceneActions : public engine::Behaviour {
public:
    // Loads the active scene again by its name, replacing the loaded scenes.
    void _RestartScene();
    // Replaces the loaded scenes with the named one.
    void _LoadScene(const std::string& sceneName);
    // Loads the named scene beside the loaded ones.
    void _LoadSceneAdd(const std::string& sceneName);

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
