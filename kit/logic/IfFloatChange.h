#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Raises _OnChange in every frame in which _Value differs exactly from the last value seen
// (_delta, 0 at first), then remembers the value, read again. With DontCallOnEnable, each
// activation takes the current value as seen, so a change made while the object was inactive
// raises nothing. A NaN value differs from everything and raises every frame. A reference that
// cannot be read raises nothing.
class IfFloatChange : public engine::Behaviour {
public:
    bool DontCallOnEnable = false;
    FloatReference _Value;
    engine::Event<> _OnChange;
    float _delta = 0.0f;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void OnEnable() override;
    void Update() override;
};

}  // namespace QuorvelGameKit
