#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// The UI handle that UiMoveWorldObject and UiRotateWorldObject draw over their world object: a
// copy of a template under the canvas, kept at the main camera's screen point of the object, and
// pressed when a press of the primary mouse button lands on a UI object and leaves the handle
// selected (so the template needs a selectable or an event trigger).
class UiWorldObjectHandle {
public:
    // Makes the handle from the template when there is none (and a template is set).
    static void Ensure(const GameObjectReference& prefab, engine::Ref<engine::GameObject>& handle);
    // Whether the pointer is over a UI object and the event system has the handle selected.
    static bool IsPressed(const engine::Ref<engine::GameObject>& handle);
    // Moves the handle to the main camera's screen point of `world` (no camera: it stays put).
    static void Place(const engine::Ref<engine::GameObject>& handle, const engine::Vector3& world);
    static void DestroyHandle(engine::Ref<engine::GameObject>& handle);
    // What the handle needs: a template, and an object named "Canvas" in `owner`'s scene.
    static void CollectWarnings(const GameObjectReference& prefab, const engine::GameObject& owner,
                                std::vector<std::string>& warnings);
};

}  // namespace QuorvelGameKit
