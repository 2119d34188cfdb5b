#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Lets the player turn its world object through a UI handle drawn over it (see
// UiWorldObjectHandle). A press on the handle starts a drag; while the primary mouse button is
// held, a sideways pointer movement turns the object about the line from the main camera to it,
// and an upward one about the camera's right vector, both through the object's position, by
// kRadiansPerPixel per pixel. Releasing the button ends the drag. The handle is destroyed
// whenever the object becomes inactive and made again in the next frame it runs.
class UiRotateWorldObject : public engine::Behaviour {
public:
    // 0.01 radian (about 0.57 degrees) per pixel of pointer movement.
    static constexpr float kRadiansPerPixel = 0.01f;

    GameObjectReference _UiObjectPrefab;
    engine::Ref<engine::GameObject> _uiObject;
    engine::Vector3 _deltaMouse;  // pixels, the pointer at the last step
    bool _rotate = false;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Update() override;
    void OnDisable() override;
};

}  // namespace QuorvelGameKit
