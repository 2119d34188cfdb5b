#pragma once

#include "engine/core/DataAsset.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// A flag shared by every component that names it; written values live in memory only.
class BoolVariable : public engine::DataAsset {
public:
    bool Value = false;

    bool GetSet() const { return Value; }
    void GetSet(bool value) { Value = value; }

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
