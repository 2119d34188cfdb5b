#include "game/LevelActions.h"

#include <cstdint>

#include "game/LevelManager.h"

namespace QuorvelGameKit {

// Past the largest number the count wraps to the smallest (unsigned arithmetic: no overflow).
void LevelActions::SelectNextLevel() {
    LevelManager* manager = LevelManager::_Instance();
    manager->SelectedLevel(static_cast<int32_t>(static_cast<uint32_t>(manager->SelectedLevel()) + 1u));
}

void LevelActions::Reflect(engine::Reflector& r) { r.Method("SelectNextLevel", &LevelActions::SelectNextLevel); }

}  // namespace QuorvelGameKit
