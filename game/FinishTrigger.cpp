#include "game/FinishTrigger.h"

#include "game/Scooter.h"
#include "game/WindowManager.h"

namespace QuorvelGameKit {

// The window changes in the manager's next frame, not here.
void FinishTrigger::OnTriggerEnter(engine::Collider3D*) {
    Scooter::_instance->Stop();
    WindowManager::_Instance->_CurrentWindow = WindowManager::WindowTypeEnum::LevelFinish;
}

void FinishTrigger::Reflect(engine::Reflector&) {}

}  // namespace QuorvelGameKit
