/*
 * Checks how a StringVariable computes its text and how a StringReference passes reads and writes
 * on to it. A read depends on Type and, for lists, on IndexType, while a write goes to the stored
 * Value whatever the Type is. Where there is nothing to pick, the result is an empty string rather
 * than a clamped entry or the stored text. List entries are references themselves, so one variable
 * can read through another.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "VariablesTest.h"
#include "engine/core/Random.h"
#include "kit/variables/StringReference.h"
#include "kit/variables/StringVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Random;
using GetType = StringVariable::VariableGetTypeEnum;
using IndexType = StringVariable::IndexTypeEnum;

class StringVariableTest : public VariablesTest {
protected:
    // Takes the strings by value so that each can be moved into its entry. The entries stay
    // constants, as IsConstant starts out true, and the stored text differs from the list entries
    // used here, which exposes a fallback to Value.
    static StringVariable* ListOf(std::vector<std::string> values, IndexType indexType) {
        auto* variable = Make<StringVariable>();
        variable->Value = "stored";
        variable->Type = GetType::FromLocalList;
        variable->IndexType = indexType;
        for (std::string& value : values) {
            StringReference entry;
            entry.Constance = std::move(value);
            variable->LocalList.push_back(entry);
        }
        return variable;
    }
};

TEST_F(StringVariableTest, AReferenceReadsAndWritesItsConstantOrItsVariable) {
    StringReference reference;
    EXPECT_TRUE(reference.IsConstant);
    EXPECT_EQ(reference.Value(), "");
    reference.Value("Levels");
    EXPECT_EQ(reference.Constance, "Levels");

    // Reads go through the variable's computed value; writes into its stored one.
    StringVariable* variable = ListOf({"a", "b"}, IndexType::Index);
    variable->ListIndex.Constance = 1;
    StringReference shared;
    shared.IsConstant = false;
    shared.Variable = variable;
    EXPECT_EQ(shared.Value(), "b");
    shared.Value("written");
    EXPECT_EQ(variable->Value, "written");
    // The list is still the source, so the written text stays hidden until Type becomes FromValue.
    EXPECT_EQ(shared.Value(), "b");
    variable->Type = GetType::FromValue;
    EXPECT_EQ(shared.Value(), "written");
}

TEST_F(StringVariableTest, OnlyValueAndListTypesHaveAValue) {
    auto* variable = Make<StringVariable>();
    variable->Value = "stored";
    variable->GetSet("set");
    // No Type has been set yet, so this also shows that a new variable reads its stored value.
    EXPECT_EQ(variable->GetSet(), "set");
    variable->Type = GetType::FromRandomRange;
    EXPECT_EQ(variable->GetSet(), "");
    // The stored text is still "set" here, yet neither the range type nor the cast value 5 returns
    // it.
    variable->Type = static_cast<GetType>(5);
    EXPECT_EQ(variable->GetSet(), "");
}

TEST_F(StringVariableTest, IndexIsUsedUnclampedAndOutsideTheListHasNoValue) {
    StringVariable* variable = ListOf({"a", "b", "c"}, IndexType::Index);
    struct Case {
        int32_t index;
        std::string expected;
    };
    // Both ends are tested just past the list: 3 and -1 give no value, where a FloatVariable would
    // clamp to its last or first entry.
    for (const Case& c : std::vector<Case>{{0, "a"}, {2, "c"}, {3, ""}, {-1, ""}, {INT32_MAX, ""}}) {
        variable->ListIndex.Constance = c.index;
        EXPECT_EQ(variable->GetSet(), c.expected) << "ListIndex " << c.index;
    }
}

TEST_F(StringVariableTest, BothRandomIndexTypesPickAnyEntry) {
    // Strings have no priority ranges in these cases, and RandomIndexWithPriority gives the same
    // picks as RandomIndex for the same draws.
    for (IndexType indexType : {IndexType::RandomIndex, IndexType::RandomIndexWithPriority}) {
        StringVariable* variable = ListOf({"a", "b", "c"}, indexType);
        variable->ListIndex.Constance = 1;  // not used by a random pick
        // A fixed index of 1 would give "b" three times. The draws give indices 0, 1 and 2
        // instead, with the top draw of 1 staying on the last entry.
        Random::ScriptDraws({0.0f, 0.5f, 1.0f});
        EXPECT_EQ(variable->GetSet(), "a");
        EXPECT_EQ(variable->GetSet(), "b");
        EXPECT_EQ(variable->GetSet(), "c");
    }
}

TEST_F(StringVariableTest, AnEmptyListHasNoValue) {
    for (IndexType indexType : {IndexType::Index, IndexType::RandomIndex, IndexType::RandomIndexWithPriority}) {
        StringVariable* variable = ListOf({}, indexType);
        EXPECT_EQ(variable->GetSet(), "") << "IndexType " << static_cast<int>(indexType);
    }
}

TEST_F(StringVariableTest, ListEntriesMayNameOtherVariables) {
    StringVariable* inner = ListOf({"x", "y"}, IndexType::Index);
    inner->ListIndex.Constance = 1;
    StringVariable* outer = ListOf({"a", ""}, IndexType::Index);
    outer->LocalList[1].IsConstant = false;
    outer->LocalList[1].Variable = inner;
    outer->ListIndex.Constance = 1;
    // Two lookups happen: outer picks its entry 1, which names inner, and inner picks its own
    // entry 1, "y".
    EXPECT_EQ(outer->GetSet(), "y");
}

}  // namespace
}  // namespace QuorvelGameKit::testing
