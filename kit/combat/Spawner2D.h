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

// Scatters pooled copies of a template over a square around itself, at every moment its event
// flags choose. Each copy is switched off, placed and switched on again, so its activation
// moments run at its new place; it keeps the spawner's depth.
class Spawner2D : public CommenEvents, public IPoolUser {
public:
    GameObjectReference _Object;
    FloatReference _Count;
    FloatReference _SpawnDistance;  // half side of the square

    void AfterAwake() override;
    void Spawn();

    void CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const override;
    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
