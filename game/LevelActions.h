#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Level choices for editor-wired events (the level-finish window's buttons).
class LevelActions : public engine::Behaviour {
public:
    // One past the selected level, without an upper bound: the level scene cycles through its
    // levels.
    void SelectNextLevel();

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
