#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "game/WindowManager.h"

namespace QuorvelGameKit {

// Chooses a window when an editor-wired event (a button) calls SetWindow.
class WindowActions : public engine::Behaviour {
public:
    WindowManager::WindowTypeEnum _Type = WindowManager::WindowTypeEnum::None;

    // The scene's window manager shows the window in its next frame.
    void SetWindow();

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
