#pragma once

#include "engine/core/GameObject.h"
#include "kit/characters/IDamageble.h"
#include "kit/characters/IHurtable.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// The steps the three bullets share; each bullet chooses which object it moves and ends.

// Ages a bullet by one frame; true once its age is strictly above its lifetime.
inline bool AgeBullet(float& destroyTime, const FloatReference& maxDestroyTime, float frameTime) {
    destroyTime += frameTime;
    return destroyTime > maxDestroyTime.Value();
}

// Deals `damage` to the contract of the bullet's camp on `target` (players are hurt, enemies are
// damaged) and answers whether it found one. Without the contract nothing is read or dealt, so a
// random damage setting draws only for real hits.
inline bool HitCamp(const engine::GameObject& target, bool hurtable, const FloatReference& damage) {
    if (hurtable) {
        IHurtable* player = target.GetComponent<IHurtable>();
        if (!player) return false;
        player->Hurt(damage.Value());
    } else {
        IDamageble* enemy = target.GetComponent<IDamageble>();
        if (!enemy) return false;
        enemy->Damage(damage.Value());
    }
    return true;
}

}  // namespace QuorvelGameKit
