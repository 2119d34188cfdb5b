#include "game/LevelNumberLabel.h"

#include <fmt/format.h>

#include <cstdint>

#include "game/LevelManager.h"

void LevelNumberLabel::OnEnable() {
    if (!_Text) return;
    // Wide enough for the largest level: the stored number has no upper bound.
    const int64_t shown = int64_t{QuorvelGameKit::LevelManager::_Instance()->SelectedLevel()} + 1;
    _Text->text = fmt::format("{}{}", _Prefix, shown);
}

void LevelNumberLabel::Reflect(engine::Reflector& r) {
    r.Field("_Text", _Text);
    r.Field("_Prefix", _Prefix);
}

void LevelNumberLabel::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!_Text) warnings.push_back("_Text is not set: the level number shows nowhere");
}
