#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// In the level scene: of its children, each holding one level's geometry, shows only the one
// for the selected level. Level numbers cycle through the children without end (and negative
// ones count back from the last child).
class ActiveSelectedLevelChild : public engine::Behaviour {
public:
    void OnEnable() override;

    void Reflect(engine::Reflector& r);

private:
    void UpdateActiveChild();
};

}  // namespace QuorvelGameKit
