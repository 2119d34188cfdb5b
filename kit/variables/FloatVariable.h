#pragma once

#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/IntReference.h"

namespace QuorvelGameKit {

// A float shared by every component that names it. Reads go through GetSet(), which may
// compute; every write lands in Value, whatever Type says. Written values live in memory only.
class FloatVariable : public engine::DataAsset {
public:
    QUORVEL_NESTED_ENUM(VariableGetTypeEnum, FromValue = 0, FromLocalList = 1, FromRandomRange = 2, Multiply = 3,
                        Add = 4);
    QUORVEL_NESTED_ENUM(IndexTypeEnum, Index = 0, RandomIndex = 1);

    std::string Description;
    VariableGetTypeEnum Type = VariableGetTypeEnum::FromValue;
    float Value = 0.0f;
    IndexTypeEnum IndexType = IndexTypeEnum::Index;
    IntReference ListIndex;
    std::vector<FloatReference> LocalList;
    FloatReference Min;
    FloatReference Max;
    std::vector<FloatReference> MultiplyList;
    std::vector<FloatReference> AddList;

    float GetSet() const;
    void GetSet(float value) { Value = value; }
    void Add(float _value) { Value = Value + _value; }

    void Reflect(engine::Reflector& r);

private:
    float FromLocalListValue() const;
};

}  // namespace QuorvelGameKit
