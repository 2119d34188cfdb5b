#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Lets the player drag its world object across the screen through a UI handle drawn over it (see
// UiWorldObjectHandle). A press of the primary mouse button takes the object's distance from the
// main camera; a press on the handle starts a drag, and while the button is held the object
// follows the pointer's ray at that distance. Releasing the button ends the drag. The handle is
// destroyed whenever the object becomes inactive and made again in the next frame it runs.
class UiMoveWorldObject : public engine::Behaviour {
public:
    GameObjectReference _UiObjectPrefab;
    engine::Ref<engine::GameObject> _uiObject;
    float _distance = 0.0f;  // world units, from the camera
    bool _move = false;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Update() override;
    void OnDisable() override;
};

}  // namespace QuorvelGameKit
