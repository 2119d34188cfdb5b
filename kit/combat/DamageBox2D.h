#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace engine {
class Collider2D;
}

namespace QuorvelGameKit {

// Damages the enemy side (IDamageble) of every object whose collider starts touching it in 2D, once
// per contact begin: staying inside does nothing more, and the box never switches itself off. The
// contract is looked up on the touched collider's own object, not its parents; an object without
// it is ignored.
class DamageBox2D : public engine::Behaviour {
public:
    FloatReference _damageValue;
    // Raised after each damage dealt, never for a contact that found no target.
    engine::Event<> _OnHit;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
