#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/SubFloatReference.h"

namespace QuorvelGameKit {

class FloatVariable;

// A float setting: a constant, a shared FloatVariable, or (when Advanced) a value computed on
// every read. Components only use Value() and never know which source stands behind it.
class FloatReference {
public:
    QUORVEL_NESTED_ENUM(MathTypeEnum, Random = 0, FromList = 1, Add = 2, Multiply = 3);
    QUORVEL_NESTED_ENUM(IndexTypeEnum, FromIndex = 0, Random = 1);

    // 0: FloatValue; 1: FloatObject; any other value has no source (reads 0, ignores writes).
    int32_t Mode = 0;
    bool Advanced = false;
    MathTypeEnum Type = MathTypeEnum::Random;
    float FloatValue = 0.0f;
    engine::Ref<FloatVariable> FloatObject;
    SubFloatReference Min;
    SubFloatReference Max;
    std::vector<SubFloatReference> FromList;
    IndexTypeEnum IndexType = IndexTypeEnum::FromIndex;
    SubFloatReference Index;
    std::vector<SubFloatReference> AddList;
    std::vector<SubFloatReference> MultiplyList;

    // Computed afresh at every read: a random source gives a new number each time. A constant
    // is read in line, since per-frame code (bullets, movers) reads its settings every frame.
    float Value() const { return Mode == 0 && !Advanced ? FloatValue : ComputedValue(); }
    // Writes the basic source chosen by Mode, whatever Advanced and Type say.
    void Value(float value);

    void Reflect(engine::Reflector& r);

private:
    float ComputedValue() const;
    float BasicValue() const;
    // Add and Multiply start from the variable's stored value, not from its computed one.
    float BaseValue() const;
    float AdvancedValue() const;
    float FromListValue() const;
};

}  // namespace QuorvelGameKit
