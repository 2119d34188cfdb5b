/*
 * Works out what a shared float reads as, by Type, without changing the stored Value. Bounds and
 * list entries are FloatReferences, which can name other FloatVariables, so one read may run
 * through a chain of assets. That chain must not lead back to this variable's GetSet(), because
 * nothing here limits the depth.
 */
#include "kit/variables/FloatVariable.h"

#include "engine/core/Random.h"
#include "kit/variables/ListPick.h"

namespace QuorvelGameKit {

float FloatVariable::GetSet() const {
    switch (Type) {
        case VariableGetTypeEnum::FromValue:
            return Value;
        case VariableGetTypeEnum::FromLocalList:
            return FromLocalListValue();
        case VariableGetTypeEnum::FromRandomRange: {
            // Min is read before Max on purpose of order: either may draw a random number, and
            // call arguments have no fixed sequence.
            const float min = Min.Value();
            const float max = Max.Value();
            return engine::Random::Range(min, max);
        }
        case VariableGetTypeEnum::Multiply: {
            // A Value of 2 with factors 3 and 0.5 reads as 3; Value stays 2, so repeated reads do
            // not build up.
            float product = Value;
            for (const FloatReference& factor : MultiplyList) product *= factor.Value();
            return product;
        }
        case VariableGetTypeEnum::Add: {
            float sum = Value;
            for (const FloatReference& addend : AddList) sum += addend.Value();
            return sum;
        }
    }
    return 0.0f;
}

// An empty list has no entry to give: it reads 0 and draws nothing.
float FloatVariable::FromLocalListValue() const {
    if (LocalList.empty()) return 0.0f;
    // ListIndex is a whole number here: in a list of three, -1 picks entry 0 and 5 picks entry 2.
    const std::size_t k = IndexType == IndexTypeEnum::RandomIndex ? RandomIndex(LocalList.size())
                                                                  : ClampedIndex(ListIndex.Value(), LocalList.size());
    return LocalList[k].Value();
}

void FloatVariable::Reflect(engine::Reflector& r) {
    r.Field("Description", Description);
    r.Field("Type", Type);
    r.Field("Value", Value);
    r.Field("IndexType", IndexType);
    r.Field("ListIndex", ListIndex);
    r.Field("LocalList", LocalList);
    r.Field("Min", Min);
    r.Field("Max", Max);
    r.Field("MultiplyList", MultiplyList);
    r.Field("AddList", AddList);
    // This is the method that changes the stored Value, not the Add type. Reads from the local
    // list or the random range do not show its effect.
    r.Method("Add", &FloatVariable::Add);
}

}  // namespace QuorvelGameKit
