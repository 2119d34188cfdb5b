/*
 * Turns a world object by dragging a screen handle. Each Update makes sure the handle exists,
 * takes the press and release before the held state, applies the pointer movement as two
 * rotations, and last places the handle at the object's position. _deltaMouse and _rotate carry
 * the drag from one frame to the next.
 */
#include "kit/ui/UiRotateWorldObject.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Camera.h"
#include "kit/ui/UiWorldObjectHandle.h"

namespace QuorvelGameKit {

void UiRotateWorldObject::Reflect(engine::Reflector& r) {
    r.Field("_UiObjectPrefab", _UiObjectPrefab);
    r.Field("_uiObject", _uiObject);
    r.Field("_deltaMouse", _deltaMouse);
    r.Field("_rotate", _rotate);
}

void UiRotateWorldObject::CollectWarnings(std::vector<std::string>& warnings) const {
    UiWorldObjectHandle::CollectWarnings(_UiObjectPrefab, *gameObject(), warnings);
}

// Without a main camera nothing turns and the handle stays put; the press and release still start
// and end drags.
void UiRotateWorldObject::Update() {
    UiWorldObjectHandle::Ensure(_UiObjectPrefab, _uiObject);
    engine::InputSystem& input = engine::World::Current().GetOrAddSystem<engine::InputSystem>();
    const engine::Vector3 mouse = input.mousePosition();
    if (input.GetMouseButtonDown(0)) {
        // Stored on every press, before the held test below, so the press frame measures a
        // movement of zero and the object does not jump.
        _deltaMouse = mouse;
        if (UiWorldObjectHandle::IsPressed(_uiObject)) _rotate = true;
    }
    if (input.GetMouseButtonUp(0)) _rotate = false;
    const engine::Camera* camera = engine::Camera::main();
    if (input.GetMouseButton(0) && _rotate && camera) {
        constexpr float kDegreesPerPixel = kRadiansPerPixel * engine::Mathf::Rad2Deg;
        engine::Transform& turned = *transform();
        const engine::Vector3 eye = camera->transform()->position();
        // Both turns pivot on the object's own position, so they change its orientation and not
        // its place.
        turned.RotateAround(turned.position(), turned.position() - eye, kDegreesPerPixel * (mouse.x - _deltaMouse.x));
        turned.RotateAround(turned.position(), camera->transform()->right(),
                            kDegreesPerPixel * (mouse.y - _deltaMouse.y));
        // Moving the reference on makes each step apply only new movement: a pointer at x 100,
        // 110, then 125 turns by 10 and then 15 pixels.
        _deltaMouse = mouse;
    }
    UiWorldObjectHandle::Place(_uiObject, transform()->position());
}

void UiRotateWorldObject::OnDisable() { UiWorldObjectHandle::DestroyHandle(_uiObject); }

}  // namespace QuorvelGameKit
