#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "engine/rendering/Camera.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Keeps its own (UI) object at the screen point of a world object, and shows `UiObject` only
// while that world object exists and is active. The camera is the main camera, taken in the first
// frame (and again in any frame after the one it had is gone); the frame that takes it moves
// nothing. Without a target the component stays where it was.
class WorldToScreenPosition : public engine::Behaviour {
public:
    GameObjectReference UiObject;
    GameObjectReference TargetWorldObject;
    engine::Ref<engine::Camera> camera;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Update() override;
};

}  // namespace QuorvelGameKit
