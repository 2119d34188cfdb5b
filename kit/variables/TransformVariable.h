#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// A transform shared through a data asset; components read and write Value themselves.
class TransformVariable : public engine::DataAsset {
public:
    engine::Ref<engine::Transform> Value;

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
