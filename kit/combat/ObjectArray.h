#pragma once

#include <string>
#include <vector>

#include "engine/reflection/Reflector.h"
#include "kit/events/CommenEvents.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

// Lays out a row of plain (not pooled) copies of a template under itself, one `_Offset` step
// apart, the first on the spawner itself, at every moment its event flags choose.
class ObjectArray : public CommenEvents {
public:
    GameObjectReference _Object;
    FloatReference _Count;
    Vector3Reference _Offset;  // step between consecutive copies

    void AfterAwake() override;
    void SpawnArrayObjects();

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
