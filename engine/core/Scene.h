#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SiblingList.h"

namespace engine {

class GameObject;
class Transform;

// A set of root objects loaded together. The world owns scenes; the scene's root list holds
// its root objects in sibling order.
class Scene {
public:
    explicit Scene(std::string_view name, int handle) : name_(name), handle_(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    int buildIndex() const { return buildIndex_; }
    void buildIndex(int value) { buildIndex_ = value; }
    bool isLoaded() const { return isLoaded_; }
    // Kept when another scene is loaded alone (the scene of DontDestroyOnLoad, the prefab store).
    bool keepOnLoad() const { return keepOnLoad_; }
    void keepOnLoad(bool value) { keepOnLoad_ = value; }

    std::size_t rootCount() const { return roots_.size(); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class Transform;

    std::string name_;
    int handle_;
    int buildIndex_ = -1;
    bool isLoaded_ = true;
    bool keepOnLoad_ = false;
    SiblingList roots_;
};

}  // namespace engine
