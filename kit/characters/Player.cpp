#include "kit/characters/Player.h"

#include "engine/core/Action.h"
#include "kit/timing/Wait.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

namespace {
constexpr float kInvulnerabilityTime = 2.0f;  // s
}  // namespace

void Player::Reflect(engine::Reflector& r) {
    BaseCharacter::Reflect(r);
    r.Field("_IFrameCoolDown", _IFrameCoolDown);
    r.Field("_canHurt", _canHurt);
}

void Player::CollectWarnings(std::vector<std::string>& warnings) const {
    BaseCharacter::CollectWarnings(warnings);
    ReferenceChecks::Warn(_IFrameCoolDown, "_IFrameCoolDown", warnings);
}

// A hit inside the window is ignored entirely: no damage, no notification, no knock-back.
void Player::Hurt(float _value) {
    if (!_IFrameCoolDown.Value()) {
        BaseCharacter::Damage(_value);
        return;
    }
    if (!_canHurt) return;
    BaseCharacter::Damage(_value);
    _canHurt = false;
    Wait window(kInvulnerabilityTime);
    window.OnTimeOutAction() += engine::Bind(this, &Player::EndInvulnerability);
}

// The contract's Heal has the base's signature: name the base, or this calls itself.
void Player::Heal(float _value) { BaseCharacter::Heal(_value); }

void Player::EndInvulnerability() { _canHurt = true; }

}  // namespace QuorvelGameKit
