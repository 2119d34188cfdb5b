/*
 * Ties a menu button to a level by its position in the hierarchy, so reordering the siblings
 * changes which level each button opens.
 */
#include "game/LevelButton.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/LevelManager.h"

namespace QuorvelGameKit {

void LevelButton::Start() {
    _bt = GetComponent<engine::Button>();
    _bt->onClick.AddListener(engine::Bind(this, &LevelButton::OnClick));
}

void LevelButton::OnClick() {
    // Selected before the load, because the level scene's components read the number when they are
    // enabled. The third button has index 2, selects level 2 and is labelled "Level 3" there.
    LevelManager::_Instance()->SelectedLevel(static_cast<int32_t>(transform()->GetSiblingIndex()));
    engine::SceneManager::LoadScene(kLevelScene, engine::LoadSceneMode::Single);
}

void LevelButton::Reflect(engine::Reflector& r) { r.Field("_bt", _bt); }

void LevelButton::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!GetComponent<engine::Button>()) warnings.push_back("needs a Button on the same object: it cannot be clicked");
}

}  // namespace QuorvelGameKit
