#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/Button.h"

namespace QuorvelGameKit {

// A button of the level-select screen. Its place among its siblings is the level it stands for
// (the first button is level 0); a click selects that level and loads the level scene.
class LevelButton : public engine::Behaviour {
public:
    static constexpr const char* kLevelScene = "Levels";

    engine::Ref<engine::Button> _bt;

    // Finds the button on the same object and listens to its clicks.
    void Start() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    void OnClick();
};

}  // namespace QuorvelGameKit
