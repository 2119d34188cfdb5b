#pragma once

#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// A list of scene objects shared through a data asset; components use Value themselves.
class GameObjectListVariable : public engine::DataAsset {
public:
    std::vector<engine::Ref<engine::GameObject>> Value;

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
