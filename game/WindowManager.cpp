#include "game/WindowManager.h"

#include <fmt/core.h>

namespace QuorvelGameKit {

void WindowManager::WindowDataClass::Reflect(engine::Reflector& r) {
    r.Field("_Type", _Type);
    r.Field("_WindowObject", _WindowObject);
}

void WindowManager::Awake() {
    if (!_Instance) _Instance = this;
}

void WindowManager::Update() { Refresh(); }

// Only a change of type switches: a window turned on by other means stays on until the type
// changes. Several entries may share a type and show together; objects not listed are never
// touched.
void WindowManager::Refresh() {
    if (_CurrentWindow == _deltaWindow) return;
    for (const WindowDataClass& window : _List) window._WindowObject->SetActive(window._Type == _CurrentWindow);
    _deltaWindow = _CurrentWindow;
}

void WindowManager::Reflect(engine::Reflector& r) {
    r.Field("_List", _List);
    r.Field("_CurrentWindow", _CurrentWindow);
    r.Field("_deltaWindow", _deltaWindow);
}

void WindowManager::CollectWarnings(std::vector<std::string>& warnings) const {
    for (std::size_t i = 0; i < _List.size(); ++i)
        if (!_List[i]._WindowObject)
            warnings.push_back(fmt::format("_List[{}]._WindowObject is not set: the manager cannot switch it", i));
}

}  // namespace QuorvelGameKit
