#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// A list of world points that several movers share as their path.
class Path : public engine::Behaviour {
public:
    std::vector<engine::Vector3> Points;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
