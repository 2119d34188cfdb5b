#pragma once

#include <string>
#include <vector>

#include "engine/reflection/Reflector.h"
#include "kit/characters/BaseCharacter.h"
#include "kit/characters/IHealable.h"
#include "kit/characters/IHurtable.h"
#include "kit/variables/BoolReference.h"

namespace QuorvelGameKit {

// The player-side character: hurt through IHurtable and healed through IHealable, and with
// _IFrameCoolDown on, untouchable for 2 s after each hit that lands.
class Player : public BaseCharacter, public IHurtable, public IHealable {
public:
    BoolReference _IFrameCoolDown;
    // False inside the invulnerability window. Kept across deactivation: the window runs on its
    // own timer object and ends on time either way.
    bool _canHurt = true;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    // Reachable through the contracts only.
    void Hurt(float _value) override;
    void Heal(float _value) override;

    void EndInvulnerability();
};

}  // namespace QuorvelGameKit
