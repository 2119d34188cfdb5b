/*
 * Checks how a component turns a chosen value into the string of a text element. The fixture puts
 * both on one object; a test sets the source fields, lets a frame pass and reads the text back, so
 * what is compared comes from the per-frame update. The conversion to an integer is also checked
 * alone, since the display of floats is built on it. A source is either a constant held in place
 * or a shared variable, and a missing variable must leave the old text standing and give a
 * warning.
 */
#include "kit/ui/UiTextShow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/core/DataAsset.h"
#include "engine/ui/Text.h"
#include "kit/variables/FloatVariable.h"
#include "kit/variables/StringVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using Type = UiTextShow::VariableTypeEnum;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class UiTextShowTest : public UiKitTest {
protected:
    UiTextShowTest() {
        engine::GameObject* object = MakeUiObject("Score", {100.0f, 100.0f});
        text = object->AddComponent<engine::Text>();
        show = object->AddComponent<UiTextShow>();
        show->TextUI = text;
    }
    // A value set by a test reaches the text only when a frame runs, so the tick has to come
    // before the read.
    std::string ShownAfterAFrame() {
        context.Tick();
        return text->text;
    }

    engine::Text* text = nullptr;
    UiTextShow* show = nullptr;
};

TEST(UiTextShowConversionTest, TruncationIsDefinedForEveryFloat) {
    struct Case {
        float v;
        int32_t expected;
    };
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // A plain cast of NaN or of a float outside the int32 range is undefined in C++, so the
    // results are pinned here. 2147483520 is the largest float below 2^31 and converts exactly;
    // 2^31 is one past the maximum and clamps. Infinity does not clamp like 3e9: both signs give
    // the minimum.
    const std::vector<Case> cases = {
        {12.7f, 12},
        {-3.5f, -3},
        {-0.5f, 0},
        {2147483520.0f, 2147483520},
        {-2147483648.0f, kMin},
        {3e9f, kMax},
        {2147483648.0f, kMax},
        {-3e9f, kMin},
        {kInf, kMin},
        {-kInf, kMin},
        {kNaN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(UiTextShow::TruncateToInt32(c.v), c.expected) << c.v;
}

TEST_F(UiTextShowTest, AFloatShowsItsIntegerPart) {
    struct Case {
        float v;
        const char* shown;
    };
    // 1e10 truncates to 2147483647, and 1e10 - (1e10 - 2^31) is what single precision keeps of it
    // (2^31, whose shortest form is 2147483600); 1e20 is too large for the difference to survive.
    const std::vector<Case> cases = {{99.99f, "99"}, {-0.5f, "0"},   {-3.5f, "-3"},         {12.7f, "12"},
                                     {0.0f, "0"},    {-0.0f, "0"},   {1e10f, "2147483600"}, {1e20f, "0"},
                                     {kInf, "nan"},  {-kInf, "nan"}, {kNaN, "nan"}};
    // The text is v - (v - truncated v). For 12.7 the fraction 0.7 is taken off and 12 is left;
    // for infinity the inner difference is infinite too, and infinity minus infinity is NaN.
    for (const Case& c : cases) {
        show->_float.FloatValue = c.v;
        EXPECT_EQ(ShownAfterAFrame(), c.shown) << c.v;
    }
}

TEST_F(UiTextShowTest, IntsStringsAndVectorsShowInTheirFormats) {
    show->_type = Type::_Int;
    show->_int.Constance = -42;
    EXPECT_EQ(ShownAfterAFrame(), "-42");
    text->text = "overwritten";
    EXPECT_EQ(ShownAfterAFrame(), "-42") << "a still value is written again over a text changed by others";

    show->_type = Type::_string;
    show->_string.Constance = "Lives";
    EXPECT_EQ(ShownAfterAFrame(), "Lives");
    auto* name = engine::DataAsset::CreateInstance<StringVariable>();
    name->Value = "Ada Lovelace, first of her name";
    show->_string.IsConstant = false;
    show->_string.Variable = name;
    EXPECT_EQ(ShownAfterAFrame(), "Ada Lovelace, first of her name");
    show->ChangeString("Grace");
    EXPECT_EQ(name->Value, "Grace") << "ChangeString writes the shared variable the reference names";
    EXPECT_EQ(ShownAfterAFrame(), "Grace");

    show->_type = Type::_vector3;
    show->_vector3.Constance = engine::Vector3(1.0f, 2.5f, -3.0f);
    EXPECT_EQ(ShownAfterAFrame(), "(1.00, 2.50, -3.00)");
    // 0.125 is exact in binary, a true tie between 0.12 and 0.13 that goes to the even digit. A
    // small negative number keeps its sign even when its digits round to zero.
    show->_vector3.Constance = engine::Vector3(0.125f, -0.004f, 1234.5678f);
    EXPECT_EQ(ShownAfterAFrame(), "(0.12, -0.00, 1234.57)");
}

TEST_F(UiTextShowTest, AMissingSharedValueLeavesTheTextAndIsReported) {
    text->text = "as it was";
    const std::vector<Type> types = {Type::_float, Type::_Int, Type::_string, Type::_vector3};
    // The sources are switched to shared variables that are never assigned. For the vector only X
    // is switched, which shows that one missing part is enough to keep the old text.
    show->_float.Mode = 1;
    show->_int.IsConstant = false;
    show->_string.IsConstant = false;
    show->_vector3.Type = 1;
    show->_vector3.X.Mode = 1;
    for (Type type : types) {
        show->_type = type;
        EXPECT_EQ(ShownAfterAFrame(), "as it was") << static_cast<int>(type);
        // A fresh list per round: four sources are broken at once, yet just the one selected by
        // _type may be reported.
        std::vector<std::string> warnings;
        show->CollectWarnings(warnings);
        EXPECT_EQ(warnings.size(), 1u) << static_cast<int>(type);
    }
    show->ChangeString("ignored");  // no variable to write: a no-op

    show->TextUI = nullptr;
    std::vector<std::string> warnings;
    show->CollectWarnings(warnings);
    // The vector source is still broken at this point, so the test looks at the first warning and
    // not at their number.
    EXPECT_EQ(warnings.front(), "TextUI is not set: nothing is shown");
}

TEST_F(UiTextShowTest, ASharedFloatIsFollowedEveryFrame) {
    auto* score = engine::DataAsset::CreateInstance<FloatVariable>();
    show->_float.Mode = 1;
    show->_float.FloatObject = score;
    score->Value = 7.9f;
    EXPECT_EQ(ShownAfterAFrame(), "7");
    score->Value = 1250.0f;
    EXPECT_EQ(ShownAfterAFrame(), "1250");
}

}  // namespace
}  // namespace QuorvelGameKit::testing
