/*
 * Registers the character components by class. The contracts they implement, such as IHealable,
 * are abstract and are not registered.
 */
#include "kit/characters/CharactersTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/characters/BaseCharacter.h"
#include "kit/characters/Enemy.h"
#include "kit/characters/HealthBar.h"
#include "kit/characters/Medic.h"
#include "kit/characters/Player.h"

namespace QuorvelGameKit {

void RegisterCharactersTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<BaseCharacter>();
    registry.RegisterComponent<Player>();
    registry.RegisterComponent<Enemy>();
    // HealthBar and Medic are declared in the global namespace, hence the leading colons.
    registry.RegisterComponent<::HealthBar>();
    registry.RegisterComponent<::Medic>();
}

}  // namespace QuorvelGameKit
