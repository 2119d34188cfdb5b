#pragma once

#include "kit/characters/BaseCharacter.h"
#include "kit/characters/IDamageble.h"

namespace QuorvelGameKit {

// The enemy-side character: damaged through IDamageble.
class Enemy : public BaseCharacter, public IDamageble {
private:
    // Reachable through the contract only.
    void Damage(float _value) override;
};

}  // namespace QuorvelGameKit
