#include "kit/characters/Enemy.h"

namespace QuorvelGameKit {

// The contract's Damage has the base's signature: name the base, or this calls itself.
void Enemy::Damage(float _value) { BaseCharacter::Damage(_value); }

}  // namespace QuorvelGameKit
