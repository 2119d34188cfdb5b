#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Reflector.h"

// A world-space health bar: its own transform faces the main camera every frame, and _bar's
// local x scale shows the health ratio that HealthUpdate is given.
class HealthBar : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _bar;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    // Without a main camera the bar keeps its rotation.
    void Update() override;
    // Ratio _value / _max clamped to [0, 1], 0 when _max is 0; without a _bar nothing changes.
    void HealthUpdate(float _max, float _value);
};
