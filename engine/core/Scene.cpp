/*
 * Copies a scene's roots into a separate vector, which later re-parenting leaves unchanged.
 */
#include "engine/core/Scene.h"

#include "engine/core/Transform.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    // Iteration skips the list's holes, so root is never null here.
    for (Transform* root : roots_) roots.push_back(root->gameObject());
    return roots;
}

}  // namespace engine
