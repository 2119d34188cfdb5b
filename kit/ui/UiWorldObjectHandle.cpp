/*
 * Makes, places, tests and destroys a UI handle whose reference belongs to the caller; the
 * functions are static and keep nothing between calls. Ensure fills an empty reference, Place and
 * IsPressed accept an empty one, and DestroyHandle empties it again so that a later Ensure can
 * make a new copy.
 */
#include "kit/ui/UiWorldObjectHandle.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/EventSystem.h"
#include "kit/ui/UiScreenPlacement.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void UiWorldObjectHandle::Ensure(const GameObjectReference& prefab, engine::Ref<engine::GameObject>& handle) {
    // An existing handle ends the call, so Ensure can be repeated without piling up copies.
    // CanRead has to come before Value(), which follows a variable without checking it.
    if (handle || !ReferenceChecks::CanRead(prefab)) return;
    engine::GameObject* original = prefab.Value().Get();
    if (!original) return;
    engine::GameObject* copy = engine::Instantiate(original);
    UiScreenPlacement::AttachToCanvas(*copy, "a world object's UI handle");
    handle = copy;
}

bool UiWorldObjectHandle::IsPressed(const engine::Ref<engine::GameObject>& handle) {
    const engine::EventSystem* events = engine::EventSystem::current();
    // Being over some UI object does not tell which one, and being selected does not tell where
    // the pointer is, so both are required.
    return events && handle && events->IsPointerOverGameObject() && events->currentSelectedGameObject() == handle;
}

void UiWorldObjectHandle::Place(const engine::Ref<engine::GameObject>& handle, const engine::Vector3& world) {
    if (engine::GameObject* shown = handle.Get()) UiScreenPlacement::MoveToScreenPointOf(*shown->transform(), world);
}

void UiWorldObjectHandle::DestroyHandle(engine::Ref<engine::GameObject>& handle) {
    engine::Object::Destroy(handle);
    handle.Reset();
}

void UiWorldObjectHandle::CollectWarnings(const GameObjectReference& prefab, const engine::GameObject& owner,
                                          std::vector<std::string>& warnings) {
    ReferenceChecks::Warn(prefab, "_UiObjectPrefab", true, warnings);
    const engine::Scene* scene = owner.scene();
    if (!scene) return;
    // Only root objects are compared, by exact name: a "Canvas" nested under another object still
    // gives the warning.
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (root->name() == "Canvas") return;
    warnings.push_back("the scene has no root object named \"Canvas\": the handle is made where it is not drawn");
}

}  // namespace QuorvelGameKit
