/*
 * Makes the combat components known to the engine's type registry, with one RegisterComponent call
 * for each class. The class is passed as a template argument, which is why the header of each
 * component is included above. A new combat component needs both its include and its call in this
 * function.
 */
#include "kit/combat/CombatTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/combat/AutoSpawner.h"
#include "kit/combat/Bullet.h"
#include "kit/combat/Bullet2D.h"
#include "kit/combat/BulletTopdown2D.h"
#include "kit/combat/CallMiniCameraShake.h"
#include "kit/combat/CallSmallCameraShake.h"
#include "kit/combat/CameraShake.h"
#include "kit/combat/DamageBox2D.h"
#include "kit/combat/DamageBox3D.h"
#include "kit/combat/DisableOnDie.h"
#include "kit/combat/Gun.h"
#include "kit/combat/GunHatch.h"
#include "kit/combat/GunTopdown2D.h"
#include "kit/combat/HealBox2D.h"
#include "kit/combat/HurtBox2D.h"
#include "kit/combat/HurtBox3D.h"
#include "kit/combat/Instantiate.h"
#include "kit/combat/KnockBack.h"
#include "kit/combat/MeshHitEffect.h"
#include "kit/combat/MeshHitEffectAdvance.h"
#include "kit/combat/ObjectArray.h"
#include "kit/combat/PlaySound.h"
#include "kit/combat/PlaySoundEffect.h"
#include "kit/combat/PoolManager.h"
#include "kit/combat/Spawner2D.h"
#include "kit/combat/Spawner2DAdvance.h"
#include "kit/combat/Spawner3D.h"
#include "kit/combat/VFXComboOnDamage.h"
#include "kit/combat/VFXComboOnDie.h"

namespace QuorvelGameKit {

// The registry belongs to the caller and is only used during the call. No earlier call is
// remembered, so running this twice on one registry repeats each registration.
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
    // The three bullets share no base class beyond Behaviour, only the free functions in
    // BulletSteps.h, so each is registered as a type of its own.
    registry.RegisterComponent<Bullet>();
    registry.RegisterComponent<Bullet2D>();
    registry.RegisterComponent<BulletTopdown2D>();
    registry.RegisterComponent<Gun>();
    registry.RegisterComponent<GunTopdown2D>();
    // The leading colons pick GunHatch from the global namespace; the other names here are looked
    // up from inside QuorvelGameKit.
    registry.RegisterComponent<::GunHatch>();
    registry.RegisterComponent<CameraShake>();
    // This and the next class derive from CommenEvents, which is not registered here; their
    // Reflect calls the base's first, so its fields come along.
    registry.RegisterComponent<CallMiniCameraShake>();
    registry.RegisterComponent<CallSmallCameraShake>();
    registry.RegisterComponent<MeshHitEffect>();
    registry.RegisterComponent<MeshHitEffectAdvance>();
    registry.RegisterComponent<KnockBack>();
    registry.RegisterComponent<DisableOnDie>();
    registry.RegisterComponent<PlaySound>();
    registry.RegisterComponent<PlaySoundEffect>();
    registry.RegisterComponent<VFXComboOnDamage>();
    registry.RegisterComponent<VFXComboOnDie>();
}

}  // namespace QuorvelGameKit
