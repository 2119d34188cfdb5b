#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace engine {
class Collider3D;
}

// A 3D trigger that heals whatever healable thing enters it: the IHealable on the entering
// collider's own object gets _HealValue, and then OnEnter is raised. Anything else is ignored.
class Medic : public engine::Behaviour {
public:
    QuorvelGameKit::FloatReference _HealValue;
    engine::Event<> OnEnter;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void OnTriggerEnter(engine::Collider3D* other) override;
};
