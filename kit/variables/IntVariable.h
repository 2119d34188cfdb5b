#pragma once

#include <cstdint>

#include "engine/core/DataAsset.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// A whole number shared by every component that names it; written values live in memory only.
class IntVariable : public engine::DataAsset {
public:
    int32_t Value = 0;

    void SetValue(int _value) { Value = _value; }
    // Wraps around at the ends of the 32-bit range.
    void AddValue(int _value);

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
