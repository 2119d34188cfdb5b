/*
 * Turns a lost level into two plain state changes: the scooter's stop flag and the window
 * manager's requested window.
 */
#include "game/GameOverActions.h"

#include "game/Scooter.h"
#include "game/WindowManager.h"

using QuorvelGameKit::WindowManager;

void GameOverActions::_ShowGameOver() {
    WindowManager* windows = WindowManager::_Instance.Get();
    if (!windows || windows->_CurrentWindow == WindowManager::WindowTypeEnum::LevelFinish) return;
    // Without a scooter the window is still asked for.
    if (Scooter::_instance) Scooter::_instance->Stop();
    windows->_CurrentWindow = WindowManager::WindowTypeEnum::GameOverWindow;
}

void GameOverActions::Reflect(engine::Reflector& r) { r.Method("_ShowGameOver", &GameOverActions::_ShowGameOver); }
