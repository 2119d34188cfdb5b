/*
 * Parents run-time UI elements to the canvas and moves them to screen points. The two calls are
 * independent: one sets the parent, the other the position, and each looks up its canvas or main
 * camera anew, so a replaced camera counts from the next call.
 */
#include "kit/ui/UiScreenPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Camera.h"

namespace QuorvelGameKit {

void UiScreenPlacement::AttachToCanvas(engine::GameObject& object, std::string_view what) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) {
        engine::Log::Warning("{}: no active object named \"Canvas\"; it is made at the root, where it is not drawn",
                             what);
        return;
    }
    object.transform()->SetParent(canvas->transform(), true);
}

void UiScreenPlacement::MoveToScreenPointOf(engine::Transform& transform, const engine::Vector3& world) {
    if (const engine::Camera* camera = engine::Camera::main()) transform.position(camera->WorldToScreenPoint(world));
}

}  // namespace QuorvelGameKit
