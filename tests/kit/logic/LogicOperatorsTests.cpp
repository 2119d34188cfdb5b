/*
 * Checks the components that compare two values and those that add or subtract them. Comparisons
 * report through events, which Watched turns into entries of `lines`; arithmetic reports through
 * _Result. Some tests call the operation directly on an inactive object, others activate the
 * object and tick the world to see which settings make the operation run. Operands and results
 * that refer to an unset variable must leave no effect except a warning.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LogicTest.h"
#include "kit/logic/BoolOperator.h"
#include "kit/logic/FloatAdd.h"
#include "kit/logic/FloatMinus.h"
#include "kit/logic/FloatOperator.h"
#include "kit/logic/IntOperator.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Leaves Mode at its default, in which FloatValue is the number read; the tests for unset
// variables set Mode to 1 instead.
FloatReference Constant(float value) {
    FloatReference reference;
    reference.FloatValue = value;
    return reference;
}

class LogicOperatorsTest : public LogicTest {
protected:
    // The object stays inactive, so nothing is raised until a test calls Compare or activates it.
    template <typename T>
    T* Watched() {
        T* compare = MakeInactive<T>();
        Watch(compare->OnEqual, "equal");
        // The branch has to be settled at compile time, because BoolOperator and the number
        // operators do not offer the same events and the untaken branch would not compile.
        if constexpr (std::is_same_v<T, BoolOperator>) {
            Watch(compare->OnNotEqual, "not equal");
        } else {
            // The event speaks of the second value measured against the first: 2 and 5 raise this
            // one, 5 and 2 the other.
            Watch(compare->OnBiggerThenValueOne, "second bigger");
            Watch(compare->OnSmallThenValueOne, "second smaller");
        }
        return compare;
    }
};

TEST_F(LogicOperatorsTest, FloatAndIntCompareRaiseTheEventOfTheirOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float one, two;
        Lines expected;
    };
    // NaN is neither smaller than, bigger than nor equal to anything, so a comparison with it on
    // either side raises no event at all.
    const Case cases[] = {
        {2, 5, {"second bigger"}},
        {5, 2, {"second smaller"}},
        {3, 3, {"equal"}},
        {-0.0f, 0.0f, {"equal"}},
        {nan, 1, {}},
        {1, nan, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.one) + " vs " + ::testing::PrintToString(c.two));
        lines.clear();
        auto* compare = Watched<FloatOperator>();
        compare->_ValueOne = Constant(c.one);
        compare->_ValueTwo = Constant(c.two);
        compare->Compare();
        EXPECT_EQ(lines, c.expected);
        // Converting NaN to an integer is undefined, so those cases stop here. The other values
        // are whole numbers and keep their order through the cast; -0 becomes 0 and is still
        // equal.
        if (std::isnan(c.one) || std::isnan(c.two)) continue;

        lines.clear();
        auto* whole = Watched<IntOperator>();
        whole->_ValueOne.Constance = static_cast<int32_t>(c.one);
        whole->_ValueTwo.Constance = static_cast<int32_t>(c.two);
        whole->Compare();
        EXPECT_EQ(lines, c.expected) << "as whole numbers";
    }

    lines.clear();
    // The difference between these two does not fit an int32_t, so an order worked out by
    // subtraction could come out reversed. Comparing the values directly gives the right event.
    auto* extremes = Watched<IntOperator>();
    extremes->_ValueOne.Constance = std::numeric_limits<int32_t>::min();
    extremes->_ValueTwo.Constance = std::numeric_limits<int32_t>::max();
    extremes->Compare();
    EXPECT_THAT(lines, ElementsAre("second bigger"));
}

TEST_F(LogicOperatorsTest, BoolCompareRaisesEqualOrNotEqual) {
    struct Case {
        bool one, two;
        Lines expected;
    };
    const Case cases[] = {
        {true, true, {"equal"}},
        {false, false, {"equal"}},
        {true, false, {"not equal"}},
        {false, true, {"not equal"}},
    };
    for (const Case& c : cases) {
        lines.clear();
        auto* compare = Watched<BoolOperator>();
        compare->_ValueOne.Constance = c.one;
        compare->_ValueTwo.Constance = c.two;
        compare->Compare();
        EXPECT_EQ(lines, c.expected) << c.one << " vs " << c.two;
    }
}

// The comparison joins the base's work at creation, so every ticked moment compares.
TEST_F(LogicOperatorsTest, TheComparisonRunsAtTheMomentsTickedInTheBase) {
    auto* compare = Watched<IntOperator>();
    compare->_OnEnable = true;
    compare->_OnUpdate = true;
    compare->_ValueOne.Constance = 4;
    compare->_ValueTwo.Constance = 4;
    compare->gameObject()->SetActive(true);
    EXPECT_THAT(lines, ElementsAre("equal")) << "the activation";
    // `lines` is not cleared after the activation, so its one entry and one for each of the two
    // frames make three.
    context.Tick(2);
    EXPECT_THAT(lines, ElementsAre("equal", "equal", "equal")) << "and every frame";
}

TEST_F(LogicOperatorsTest, AVariableThatIsNotSetRaisesNothingAndIsWarned) {
    auto* whole = Watched<IntOperator>();
    whole->_ValueTwo.IsConstant = false;
    auto* flag = Watched<BoolOperator>();
    flag->_ValueOne.IsConstant = false;
    auto* number = Watched<FloatOperator>();
    number->_ValueOne.Mode = 1;
    whole->Compare();
    flag->Compare();
    number->Compare();
    EXPECT_THAT(lines, IsEmpty());

    std::vector<std::string> warnings;
    whole->CollectWarnings(warnings);
    flag->CollectWarnings(warnings);
    number->CollectWarnings(warnings);
    EXPECT_THAT(warnings, ElementsAre("_ValueTwo reads an IntVariable that is not set",
                                      "_ValueOne reads a BoolVariable that is not set",
                                      "_ValueOne reads a FloatVariable that is not set"));
}

TEST_F(LogicOperatorsTest, AddAndMinusWriteTheirResultAtTickedMomentsAndEveryFrameOnlyWithUpdate) {
    auto* add = MakeInactive<FloatAdd>();
    add->_Float1 = Constant(2.5f);
    add->_Float2 = Constant(4.0f);
    add->_OnEnable = true;
    add->gameObject()->SetActive(true);
    EXPECT_EQ(add->_Result.Value(), 6.5f) << "the activation ran _Add";

    auto* minus = MakeInactive<FloatMinus>();
    minus->_Float1 = Constant(2.5f);
    minus->_Float2 = Constant(4.0f);
    minus->_OnUpdate = true;  // the component's own frame step replaces the base's
    minus->gameObject()->SetActive(true);
    context.Tick(2);
    // The 0 is the result's untouched starting value; a subtraction would have left 2.5 - 4 =
    // -1.5, which appears once _Update is set.
    EXPECT_EQ(minus->_Result.Value(), 0.0f) << "_OnUpdate alone does nothing";
    minus->_Update = true;
    context.Tick();
    EXPECT_EQ(minus->_Result.Value(), -1.5f);

    // With _Update the result follows its operands from frame to frame.
    minus->_Float2 = Constant(-1.0f);
    context.Tick();
    EXPECT_EQ(minus->_Result.Value(), 3.5f);
}

TEST_F(LogicOperatorsTest, AResultThatCannotBeWrittenIsLeftAloneAndWarned) {
    auto* add = MakeInactive<FloatAdd>();
    add->_Float1 = Constant(1.0f);
    // Mode 1 sends the result to a FloatVariable, and none is assigned. Both ways of running are
    // tried, the frame step through _Update and a direct call, and neither may create a variable
    // to write to.
    add->_Result.Mode = 1;
    add->_Update = true;
    add->gameObject()->SetActive(true);
    context.Tick(2);
    add->_Add();
    EXPECT_FALSE(add->_Result.FloatObject);

    std::vector<std::string> warnings;
    add->CollectWarnings(warnings);
    EXPECT_THAT(warnings, ElementsAre("_Result writes a FloatVariable that is not set: nothing is written"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
