#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/Text.h"

// Shows the selected level to the player, counted from 1 ("Level 1" for level 0), in `_Text`
// at every activation of its object. The level scene is loaded afresh for every level, so that
// is when the number changes.
class LevelNumberLabel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _Text;
    std::string _Prefix = "Level ";

    void OnEnable() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};
