/*
 * Resolves a float setting to a number: the basic path goes by Mode, the advanced path by Type.
 * Add and Multiply start from the source that Mode selects, while Random and FromList ignore Mode.
 * In Mode 1 FloatObject must be set, since it is followed without a check.
 */
#include "kit/variables/FloatReference.h"

#include "engine/core/Random.h"
#include "kit/variables/FloatVariable.h"
#include "kit/variables/ListPick.h"

namespace QuorvelGameKit {

float FloatReference::ComputedValue() const { return Advanced ? AdvancedValue() : BasicValue(); }

void FloatReference::Value(float value) {
    if (Mode == 0)
        FloatValue = value;
    else if (Mode == 1)
        FloatObject->Value = value;
}

float FloatReference::BasicValue() const {
    if (Mode == 0) return FloatValue;
    // GetSet() obeys the variable's own Type and may compute. For a variable that stores 2 and
    // adds one entry of 3, this gives 5 where BaseValue gives 2.
    if (Mode == 1) return FloatObject->GetSet();
    return 0.0f;
}

float FloatReference::BaseValue() const {
    if (Mode == 0) return FloatValue;
    if (Mode == 1) return FloatObject->Value;
    return 0.0f;
}

float FloatReference::AdvancedValue() const {
    switch (Type) {
        case MathTypeEnum::Random: {
            // The locals fix the order of the two reads, which C++ leaves open for call arguments;
            // it matters when a bound is itself drawn at random.
            const float min = Min.Value();
            const float max = Max.Value();
            return engine::Random::Range(min, max);
        }
        case MathTypeEnum::FromList:
            return FromListValue();
        case MathTypeEnum::Add: {
            float sum = BaseValue();
            for (const SubFloatReference& addend : AddList) sum += addend.Value();
            return sum;
        }
        case MathTypeEnum::Multiply: {
            // Without factors the result is the base itself. A Mode without a source makes the
            // base 0, and finite factors then leave it at 0.
            float product = BaseValue();
            for (const SubFloatReference& factor : MultiplyList) product *= factor.Value();
            return product;
        }
    }
    return 0.0f;
}

// An empty list has no entry to give: it reads 0 and draws nothing.
float FloatReference::FromListValue() const {
    if (FromList.empty()) return 0.0f;
    // Index is read only when the pick is not random. In a list of three, an Index of 1.7 picks
    // entry 1 and an Index of 9 picks entry 2.
    const std::size_t k = IndexType == IndexTypeEnum::Random ? RandomIndex(FromList.size())
                                                             : ClampedIndex(Index.Value(), FromList.size());
    return FromList[k].Value();
}

void FloatReference::Reflect(engine::Reflector& r) {
    r.Field("Mode", Mode);
    r.Field("Advanced", Advanced);
    r.Field("Type", Type);
    r.Field("FloatValue", FloatValue);
    r.Field("FloatObject", FloatObject);
    r.Field("Min", Min);
    r.Field("Max", Max);
    r.Field("FromList", FromList);
    r.Field("IndexType", IndexType);
    r.Field("Index", Index);
    r.Field("AddList", AddList);
    r.Field("MultiplyList", MultiplyList);
}

}  // namespace QuorvelGameKit
