#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/reflection/Reflector.h"
#include "kit/combat/IPoolUser.h"
#include "kit/events/CommenEvents.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

// Scatters pooled copies of a template over a box around itself, at every moment its event flags
// choose; the box's middle height is first snapped to the ground below, when a downward ray from
// 10 units above the spawner meets it within 50 units.
class Spawner3D : public CommenEvents, public IPoolUser {
public:
    static constexpr float kRayRise = 10.0f;
    static constexpr float kRayLength = 50.0f;

    GameObjectReference _Object;
    FloatReference _Count;
    Vector3Reference _Offset;  // half extents of the box
    bool _RaycastYPos = true;
    engine::LayerMask _Mask;

    void AfterAwake() override;
    void Spawn();

    void CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const override;
    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);

private:
    float GroundHeight(const engine::Vector3& at) const;
};

}  // namespace QuorvelGameKit
