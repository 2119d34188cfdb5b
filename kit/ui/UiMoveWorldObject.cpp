/*
 * Drags a world object with the mouse through a UI handle kept over it. Each frame Update makes
 * sure the handle exists, turns presses and releases into the _move flag, moves the object while
 * the flag holds, and then places the handle. The work on the handle itself is left to
 * UiWorldObjectHandle, which is given _uiObject each time.
 */
#include "kit/ui/UiMoveWorldObject.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "kit/ui/UiWorldObjectHandle.h"

namespace QuorvelGameKit {

void UiMoveWorldObject::Reflect(engine::Reflector& r) {
    r.Field("_UiObjectPrefab", _UiObjectPrefab);
    r.Field("_uiObject", _uiObject);
    r.Field("_distance", _distance);
    r.Field("_move", _move);
}

void UiMoveWorldObject::CollectWarnings(std::vector<std::string>& warnings) const {
    UiWorldObjectHandle::CollectWarnings(_UiObjectPrefab, *gameObject(), warnings);
}

// Without a main camera nothing is measured, moved or placed; the press and release still start
// and end drags.
void UiMoveWorldObject::Update() {
    // Comes first, because the press test below needs a handle to look at.
    UiWorldObjectHandle::Ensure(_UiObjectPrefab, _uiObject);
    engine::InputSystem& input = engine::World::Current().GetOrAddSystem<engine::InputSystem>();
    const engine::Camera* camera = engine::Camera::main();
    if (input.GetMouseButtonDown(0)) {
        if (camera) _distance = engine::Vector3::Distance(camera->transform()->position(), transform()->position());
        if (UiWorldObjectHandle::IsPressed(_uiObject)) _move = true;
    }
    if (input.GetMouseButtonUp(0)) _move = false;
    if (input.GetMouseButton(0) && _move && camera) {
        const engine::Vector3 mouse = input.mousePosition();
        // The pointer's point on the near plane; the line from the camera through it gives the
        // drag direction.
        const engine::Vector3 onNear =
            camera->ScreenToWorldPoint(engine::Vector3(mouse.x, mouse.y, camera->nearClipPlane));
        const engine::Vector3 along = (onNear - camera->transform()->position()).normalized();
        transform()->position(onNear + along * _distance);
    }
    // Placed after the move, so the handle gets this frame's position and not the previous one.
    UiWorldObjectHandle::Place(_uiObject, transform()->position());
}

void UiMoveWorldObject::OnDisable() { UiWorldObjectHandle::DestroyHandle(_uiObject); }

}  // namespace QuorvelGameKit
