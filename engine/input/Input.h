#pragma once

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

// What components read: the current world's input as this frame sees it (see InputSystem for
// the frame rules). The input system is made on first use.
//
// For an axis, button or key name they do not know these answer 0 or false and log one error per
// name, so a misnamed axis in a scene cannot stop the game.
class Input {
public:
    // Smoothed value in [-1, 1] of the named axis.
    static float GetAxis(std::string_view axisName);
    // -1, 0 or 1 straight from the keys, without smoothing.
    static float GetAxisRaw(std::string_view axisName);
    // Any key bound to the named axis: held, went down, went up this frame.
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);

    // Screen pixels from the bottom-left; z is 0.
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    static Touch GetTouch(int index);

    // Any key or mouse button held / pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();
};

}  // namespace engine
