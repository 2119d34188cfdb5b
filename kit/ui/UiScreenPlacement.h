#pragma once

#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace QuorvelGameKit {

// Where the UI elements the kit builds at run time go: under the scene's canvas (the active
// object named "Canvas", a screen overlay whose elements' world positions are screen pixels), at
// the main camera's screen point of a world point.
class UiScreenPlacement {
public:
    // Makes `object` a child of the canvas, keeping its world placement. Without a canvas the
    // object stays at the root, where nothing draws it, and one warning names `what` was made
    // there: the element still lives, animates and goes away as usual.
    static void AttachToCanvas(engine::GameObject& object, std::string_view what);

    // Moves `transform` to the screen point of `world`: x and y in pixels from the bottom-left
    // corner, z the depth. Without a main camera there is no screen point, and it stays put.
    static void MoveToScreenPointOf(engine::Transform& transform, const engine::Vector3& world);
};

}  // namespace QuorvelGameKit
