/*
 * Checks 32-bit wrapping in IntVariable and the two sources of an IntReference, its own constant
 * or a shared variable. Writes through a reference change whichever source IsConstant selects, and
 * other references to the same variable see the result.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include "VariablesTest.h"
#include "kit/variables/IntReference.h"
#include "kit/variables/IntVariable.h"

namespace QuorvelGameKit::testing {
namespace {

class IntVariableTest : public VariablesTest {};

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST_F(IntVariableTest, AddValueWrapsAroundTheThirtyTwoBitRange) {
    struct Case {
        int32_t start;
        int32_t added;
        int32_t expected;
    };
    // Sums are taken modulo 2^32: kMax + kMax is 2^32 - 2, which reads as -2, and kMin + kMin is
    // -2^32, which reads as 0. Plain signed overflow is undefined in C++, so AddValue cannot rely
    // on it for these results.
    const std::vector<Case> cases{
        {5, -7, -2}, {kMax, 1, kMin}, {kMin, -1, kMax}, {kMax, kMax, -2}, {kMin, kMin, 0}, {kMax, kMin, -1}, {-3, 3, 0},
    };
    auto* variable = Make<IntVariable>();
    for (const Case& c : cases) {
        variable->SetValue(c.start);
        EXPECT_EQ(variable->Value, c.start);
        variable->AddValue(c.added);
        EXPECT_EQ(variable->Value, c.expected) << c.start << " + " << c.added;
    }
}

TEST_F(IntVariableTest, AReferenceReadsAndWritesItsConstantOrItsVariable) {
    IntReference reference;
    EXPECT_TRUE(reference.IsConstant);
    EXPECT_EQ(reference.Value(), 0);
    reference.Value(4);
    EXPECT_EQ(reference.Constance, 4);

    auto* variable = Make<IntVariable>();
    variable->Value = 11;
    IntReference writer;
    writer.IsConstant = false;
    writer.Constance = 4;
    writer.Variable = variable;
    // Copying the reference does not copy the variable: both name the same one, so the -6 written
    // through writer is read through reader.
    IntReference reader = writer;
    EXPECT_EQ(reader.Value(), 11);
    writer.Value(-6);
    EXPECT_EQ(variable->Value, -6);
    // The constant is kept but unused while IsConstant is false, and the write leaves it alone.
    EXPECT_EQ(writer.Constance, 4);
    EXPECT_EQ(reader.Value(), -6);
}

TEST_F(IntVariableTest, AReferenceToAMissingVariableStopsLoudly) {
    ThrowingAsserts asserts;
    IntReference reference;
    reference.IsConstant = false;
    EXPECT_THROW(reference.Value(), std::logic_error);
    EXPECT_THROW(reference.Value(1), std::logic_error);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
