/*
 * Moves its own transform to a target's screen point each frame and switches a second object on or
 * off with that target. Update reads both objects afresh through Read, so a reference that changes
 * is followed in the next frame. CollectWarnings reports ahead of time what would keep this from
 * working.
 */
#include "kit/ui/WorldToScreenPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

namespace {

// Whether the scene holds a camera on an object tagged "MainCamera" (active or not: a scene is
// checked before it runs).
bool SceneHasMainCamera(const engine::GameObject& object) {
    const engine::Scene* scene = object.scene();
    if (!scene) return false;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        for (engine::Camera* camera : root->GetComponentsInChildren<engine::Camera>(true))
            if (camera->gameObject()->CompareTag("MainCamera")) return true;
    return false;
}

// Gives null both for a reference that cannot be read and for one that holds no object, so callers
// have a single case to test.
engine::GameObject* Read(const GameObjectReference& reference) {
    return ReferenceChecks::CanRead(reference) ? reference.Value().Get() : nullptr;
}

}  // namespace

void WorldToScreenPosition::Reflect(engine::Reflector& r) {
    r.Field("UiObject", UiObject);
    r.Field("TargetWorldObject", TargetWorldObject);
    r.Field("camera", camera);
}

void WorldToScreenPosition::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(UiObject, "UiObject", false, warnings);
    ReferenceChecks::Warn(TargetWorldObject, "TargetWorldObject", false, warnings);
    // A camera that is already assigned makes the search through the scene unnecessary.
    if (!camera && !SceneHasMainCamera(*gameObject()))
        warnings.push_back("the scene has no camera tagged MainCamera: the object is never placed");
}

void WorldToScreenPosition::Update() {
    engine::GameObject* target = Read(TargetWorldObject);
    if (!camera) {
        // While there is no main camera the field stays empty, and the lookup is repeated in the
        // next frame.
        camera = engine::Camera::main();
    } else if (target) {
        transform()->position(camera->WorldToScreenPoint(target->transform()->position()));
    }
    // Runs whichever branch was taken, so visibility follows the target even in frames without a
    // move. A target switched off through one of its parents counts as inactive too.
    if (engine::GameObject* shown = Read(UiObject)) shown->SetActive(target && target->activeInHierarchy());
}

}  // namespace QuorvelGameKit
