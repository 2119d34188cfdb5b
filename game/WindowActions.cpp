/*
 * Hands _Type to the manager in _Instance, which that manager's Awake must set first.
 */
#include "game/WindowActions.h"

namespace QuorvelGameKit {

void WindowActions::SetWindow() { WindowManager::_Instance->_CurrentWindow = _Type; }

void WindowActions::Reflect(engine::Reflector& r) {
    r.Field("_Type", _Type);
    r.Method("SetWindow", &WindowActions::SetWindow);
}

}  // namespace QuorvelGameKit
