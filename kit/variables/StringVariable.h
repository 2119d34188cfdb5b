#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/IntReference.h"
#include "kit/variables/StringReference.h"

namespace QuorvelGameKit {

// A text shared by every component that names it. A read that has no value (FromRandomRange,
// an empty list, an index outside the list) gives the empty string.
class StringVariable : public engine::DataAsset {
public:
    QUORVEL_NESTED_ENUM(VariableGetTypeEnum, FromValue = 0, FromLocalList = 1, FromRandomRange = 2);
    QUORVEL_NESTED_ENUM(IndexTypeEnum, Index = 0, RandomIndex = 1, RandomIndexWithPriority = 2);

    std::string Description;
    VariableGetTypeEnum Type = VariableGetTypeEnum::FromValue;
    std::string Value;
    IndexTypeEnum IndexType = IndexTypeEnum::Index;
    IntReference ListIndex;
    std::vector<StringReference> LocalList;

    std::string GetSet() const;
    void GetSet(std::string value) { Value = std::move(value); }

    void Reflect(engine::Reflector& r);

private:
    std::string FromLocalListValue() const;
};

}  // namespace QuorvelGameKit
