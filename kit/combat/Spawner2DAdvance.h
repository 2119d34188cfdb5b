#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflection/Reflector.h"
#include "kit/combat/IPoolUser.h"
#include "kit/events/CommenEvents.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Puts pooled copies of a template at another object's position, at every moment its event flags
// choose; each copy is switched off, placed and switched on again.
class Spawner2DAdvance : public CommenEvents, public IPoolUser {
public:
    GameObjectReference _Object;
    FloatReference _Count;
    GameObjectReference _SpawnPosition;

    void AfterAwake() override;
    void Spawn();

    void CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const override;
    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
