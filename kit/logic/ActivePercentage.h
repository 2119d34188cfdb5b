#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// At every activation of its object, draws a whole number a in [0, 100) and sets the object of
// _Object active exactly when _PercentageValue > a: 0 or less (and NaN) never, 100 or more
// always, 50 in 50 of 100 cases, 50.5 in 51. Without an object to set, nothing is drawn.
class ActivePercentage : public engine::Behaviour {
public:
    GameObjectReference _Object;
    FloatReference _PercentageValue;  // percent, 0 to 100

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void OnEnable() override;
};

}  // namespace QuorvelGameKit
