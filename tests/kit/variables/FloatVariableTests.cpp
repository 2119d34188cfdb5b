/*
 * Checks how a FloatVariable computes the result of GetSet() from its Type, its stored Value, its
 * operand lists and its Min and Max. The cases set those fields directly, read through GetSet()
 * and compare floats for equality, which works because the chosen numbers have exact binary forms.
 * Where a read is random, the draws are scripted through Random beforehand and the reads use them
 * up in order.
 */
#include <vector>

#include "VariablesTest.h"
#include "engine/core/Random.h"
#include "kit/variables/IntVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Random;
using GetType = FloatVariable::VariableGetTypeEnum;

class FloatVariableTest : public VariablesTest {
protected:
    static FloatVariable* ListOf(std::vector<float> values, FloatVariable::IndexTypeEnum indexType) {
        // The stored -1 appears in none of the lists, so a read that fell back to Value would
        // stand out against the expected entry or zero.
        FloatVariable* variable = StoredFloat(-1.0f);
        variable->Type = GetType::FromLocalList;
        variable->IndexType = indexType;
        for (float value : values) variable->LocalList.push_back(Constant(value));
        return variable;
    }
};

TEST_F(FloatVariableTest, ArithmeticReadsStartFromTheStoredValue) {
    struct Case {
        GetType type;
        std::vector<float> operands;
        float expected;
    };
    // With 5 stored, Multiply over 2 and 3 gives 5 * 2 * 3 = 30 and Add gives 5 + 2 + 3 = 10.
    // Without operands both leave 5, while the cast value 9 reads as 0.
    const std::vector<Case> cases{
        {GetType::FromValue, {2.0f, 3.0f}, 5.0f},
        {GetType::Multiply, {2.0f, 3.0f}, 30.0f},
        {GetType::Multiply, {}, 5.0f},
        {GetType::Add, {2.0f, 3.0f}, 10.0f},
        {GetType::Add, {}, 5.0f},
        {static_cast<GetType>(9), {2.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        FloatVariable* variable = StoredFloat(5.0f);
        variable->Type = c.type;
        for (float operand : c.operands) {
            // Both lists are filled: each Type must read only its own.
            variable->MultiplyList.push_back(Constant(operand));
            variable->AddList.push_back(Constant(operand));
        }
        EXPECT_EQ(variable->GetSet(), c.expected)
            << "Type " << static_cast<int>(c.type) << " over " << c.operands.size() << " operands";
    }
}

TEST_F(FloatVariableTest, IndexPicksTheClampedEntry) {
    FloatVariable* variable = ListOf({10.0f, 20.0f, 30.0f}, FloatVariable::IndexTypeEnum::Index);
    struct Case {
        int32_t index;
        float expected;
    };
    for (const Case& c : std::vector<Case>{
             {0, 10.0f}, {1, 20.0f}, {2, 30.0f}, {3, 30.0f}, {-1, 10.0f}, {INT32_MIN, 10.0f}, {INT32_MAX, 30.0f}}) {
        variable->ListIndex.Constance = c.index;
        EXPECT_EQ(variable->GetSet(), c.expected) << "ListIndex " << c.index;
    }

    auto* shared = Make<IntVariable>();
    // The loop left Constance at INT32_MAX, which would clamp to 30, so reading 20 proves that the
    // shared value 1 was used.
    variable->ListIndex.IsConstant = false;
    variable->ListIndex.Variable = shared;
    shared->Value = 1;
    EXPECT_EQ(variable->GetSet(), 20.0f) << "the index is read through its IntVariable";
}

TEST_F(FloatVariableTest, RandomIndexPicksAnyEntry) {
    FloatVariable* variable = ListOf({10.0f, 20.0f, 30.0f}, FloatVariable::IndexTypeEnum::RandomIndex);
    variable->ListIndex.Constance = 1;  // not used by a random pick
    // Draws include both ends of [0, 1]. Over three entries 0 picks index 0 and 0.5 picks index 1,
    // and 1 must stay on index 2 instead of running past the end.
    Random::ScriptDraws({0.0f, 0.5f, 1.0f});
    EXPECT_EQ(variable->GetSet(), 10.0f);
    EXPECT_EQ(variable->GetSet(), 20.0f);
    EXPECT_EQ(variable->GetSet(), 30.0f);
}

TEST_F(FloatVariableTest, AnEmptyLocalListReadsZeroAndDrawsNothing) {
    for (auto indexType : {FloatVariable::IndexTypeEnum::Index, FloatVariable::IndexTypeEnum::RandomIndex}) {
        FloatVariable* variable = ListOf({}, indexType);
        Random::ScriptDraws({0.5f});
        EXPECT_EQ(variable->GetSet(), 0.0f);
        EXPECT_EQ(Random::ScriptedDrawsLeft(), 1u);
        // The draw was left unread, so it is cleared before the next index type scripts its own.
        Random::ClearScript();
    }
}

TEST_F(FloatVariableTest, RandomRangeReadsMinBeforeMax) {
    // Min is random in [0, 10] and Max in [20, 30]: draws 0 and 0.5 give the ends 0 and 25 in
    // the right order (20 and 5 the other way round); the last draw takes the low end.
    FloatVariable* variable = RandomFloat(0.0f, 0.0f);
    variable->Min = RandomBetween(0.0f, 10.0f);
    variable->Max = RandomBetween(20.0f, 30.0f);
    Random::ScriptDraws({0.0f, 0.5f, 0.0f});
    EXPECT_EQ(variable->GetSet(), 0.0f);

    Random::ScriptDraws({0.0f, 0.5f, 1.0f});
    EXPECT_EQ(variable->GetSet(), 25.0f);
}

TEST_F(FloatVariableTest, AddAndWritesChangeTheStoredValueWhileReadsStayRandom) {
    FloatVariable* variable = RandomFloat(2.0f, 4.0f);
    variable->Value = 1.0f;
    variable->Add(2.0f);
    EXPECT_EQ(variable->Value, 3.0f);
    variable->Add(-0.5f);
    EXPECT_EQ(variable->Value, 2.5f);
    Random::ScriptDraws({0.0f, 1.0f});
    EXPECT_EQ(variable->GetSet(), 2.0f);
    EXPECT_EQ(variable->GetSet(), 4.0f);

    // The write goes to Value and leaves Min and Max alone, so a draw of 0.5 still gives 2 + 0.5 *
    // (4 - 2) = 3 rather than 9.
    variable->GetSet(9.0f);
    EXPECT_EQ(variable->Value, 9.0f);
    Random::ScriptDraws({0.5f});
    EXPECT_EQ(variable->GetSet(), 3.0f);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
