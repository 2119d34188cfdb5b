#include "kit/combat/CombatTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/combat/AutoSpawner.h"
#include "kit/combat/Bullet.h"
#include "kit/combat/Bullet2D.h"
#include "kit/combat/BulletTopdown2D.h"
#include "kit/combat/DamageBox2D.h"
#include "kit/combat/DamageBox3D.h"
#include "kit/combat/Gun.h"
#include "kit/combat/GunHatch.h"
#include "kit/combat/GunTopdown2D.h"
#include "kit/combat/HealBox2D.h"
#include "kit/combat/HurtBox2D.h"
#include "kit/combat/HurtBox3D.h"
#include "kit/combat/Instantiate.h"
#include "kit/combat/ObjectArray.h"
#include "kit/combat/PoolManager.h"
#include "kit/combat/Spawner2D.h"
#include "kit/combat/Spawner2DAdvance.h"
#include "kit/combat/Spawner3D.h"
// Enemy waves.
#include "kit/combat/EnemyCombo.h"
#include "kit/combat/EnemyComboManager.h"
#include "kit/combat/IfAllDead.h"

namespace QuorvelGameKit {

void RegisterCombatTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<PoolManager>();
    registry.RegisterComponent<Instantiate>();
    registry.RegisterComponent<AutoSpawner>();
    registry.RegisterComponent<Spawner2D>();
    registry.RegisterComponent<Spawner2DAdvance>();
    registry.RegisterComponent<Spawner3D>();
    registry.RegisterComponent<ObjectArray>();
    registry.RegisterComponent<DamageBox2D>();
    registry.RegisterComponent<DamageBox3D>();
    registry.RegisterComponent<HurtBox2D>();
    registry.RegisterComponent<HurtBox3D>();
    registry.RegisterComponent<HealBox2D>();
    registry.RegisterComponent<Bullet>();
    registry.RegisterComponent<Bullet2D>();
    registry.RegisterComponent<BulletTopdown2D>();
    registry.RegisterComponent<Gun>();
    registry.RegisterComponent<GunTopdown2D>();
    registry.RegisterComponent<::GunHatch>();
    registry.RegisterComponent<IfAllDead>();
    registry.RegisterComponent<EnemyCombo>();
    registry.RegisterComponent<EnemyComboManager>();
}

}  // namespace QuorvelGameKit
