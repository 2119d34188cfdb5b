#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

// Translates its own object by _Direction every second, in world space.
class MoveGlobal : public engine::Behaviour {
public:
    Vector3Reference _Direction;  // world units per second

    void Update() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
