#pragma once

#include "engine/core/DataAsset.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// A 3-vector shared by every component that names it; written values live in memory only.
class Vector3Variable : public engine::DataAsset {
public:
    engine::Vector3 Value;

    void SetValueZero() { Value = engine::Vector3(0.0f, 0.0f, 0.0f); }

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
