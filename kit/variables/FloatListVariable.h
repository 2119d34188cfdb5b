#pragma once

#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// A named list of float settings held in a data asset; components read its entries themselves.
class FloatListVariable : public engine::DataAsset {
public:
    std::string Description;
    std::vector<FloatReference> Value;

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
