#pragma once

#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"
#include "kit/variables/IntReference.h"

namespace QuorvelGameKit {

// A scene object shared by every component that names it, or picked on every read from a list
// (by index, at random, or at random by weight). A pick from an empty list gives none.
class GameObjectVariable : public engine::DataAsset {
public:
    QUORVEL_NESTED_ENUM(VariableGetTypeEnum, FromValue = 0, FromLocalList = 1);
    QUORVEL_NESTED_ENUM(IndexTypeEnum, Index = 0, RandomIndex = 1, RandomIndexWithPriority = 2);

    // One weighted candidate. Its share of the draw is the open interval (min, max); the
    // bounds are authored with the asset from the Priority weights, which play no part here.
    struct PriortyList {
        GameObjectReference Object;
        FloatReference Priority;
        float min = 0.0f;
        float max = 0.0f;

        void Reflect(engine::Reflector& r);
    };

    std::string Description;
    VariableGetTypeEnum Type = VariableGetTypeEnum::FromValue;
    engine::Ref<engine::GameObject> Value;
    IndexTypeEnum IndexType = IndexTypeEnum::Index;
    IntReference ListIndex;
    std::vector<GameObjectReference> LocalList;
    std::vector<PriortyList> PriorityList;
    float maxPriortyValue = 0.0f;

    engine::Ref<engine::GameObject> GetSet() const;
    void GetSet(engine::Ref<engine::GameObject> value) { Value = value; }
    void SetValue(engine::GameObject* _value) { Value = _value; }
    void SetNull() { Value.Reset(); }

    void Reflect(engine::Reflector& r);

private:
    engine::Ref<engine::GameObject> FromPriorityList() const;
};

}  // namespace QuorvelGameKit
