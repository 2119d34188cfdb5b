/*
 * Checks the float-based Color and the byte-based Color32 against values worked out by hand. Most
 * Color checks go through ColorNear with an explicit tolerance, because Color's own == accepts
 * small differences and would hide them. One table of matching HSV and RGB values drives both
 * conversion directions, so a new row there has to hold both ways.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "MathTestSupport.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace engine {
namespace {

// A user-written copy operation, a destructor or a non-trivial member added to either type stops
// the build here.
static_assert(std::is_trivially_copyable_v<Color> && std::is_trivially_copyable_v<Color32>);
// is_convertible looks at implicit conversion only, so the explicit casts used further down still
// compile.
static_assert(!std::is_convertible_v<Color, Color32> && !std::is_convertible_v<Color32, Color>,
              "quantising a colour must be spelled out");

::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float eps) {
    // The limit is inclusive, so an eps of 0 asks for equal channels. A NaN channel makes its
    // comparison false and therefore fails the check.
    if (std::fabs(actual.r - expected.r) <= eps && std::fabs(actual.g - expected.g) <= eps &&
        std::fabs(actual.b - expected.b) <= eps && std::fabs(actual.a - expected.a) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << eps << " of "
                                         << ::testing::PrintToString(expected);
}

TEST(Color, ConstructionDefaultsAndEquality) {
    // The default colour is fully transparent, whereas leaving out alpha in the three-channel
    // constructor gives an opaque one.
    EXPECT_TRUE(ColorNear(Color(), {0, 0, 0, 0}, 0.0f));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_TRUE(ColorNear(Color::clear(), {0, 0, 0, 0}, 0.0f));
    EXPECT_TRUE(ColorNear(Color::grey(), Color::gray(), 0.0f));

    // A gap of 0.000009 in green still counts as equal, while a gap of 0.00002 in alpha does not,
    // so alpha takes part in the comparison too.
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 1) == Color(0.5f, 0.500009f, 0.5f, 1));
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 1) != Color(0.5f, 0.5f, 0.5f, 0.99998f));
}

TEST(Color, ArithmeticIsPerChannel) {
    const Color a(0.2f, 0.4f, 0.6f, 1.0f);
    const Color b(0.5f, 0.5f, 0.25f, 0.5f);
    // Results are not clamped: alpha reaches 1.0 + 0.5 = 1.5 here, and red falls to 0.2 - 0.5 =
    // -0.3 in the subtraction.
    EXPECT_TRUE(ColorNear(a + b, {0.7f, 0.9f, 0.85f, 1.5f}, 1e-6f));
    EXPECT_TRUE(ColorNear(a - b, {-0.3f, -0.1f, 0.35f, 0.5f}, 1e-6f));
    EXPECT_TRUE(ColorNear(a * b, {0.1f, 0.2f, 0.15f, 0.5f}, 1e-6f));
    EXPECT_TRUE(ColorNear(a * 2.0f, {0.4f, 0.8f, 1.2f, 2.0f}, 1e-6f));
    EXPECT_TRUE(ColorNear(0.5f * a, {0.1f, 0.2f, 0.3f, 0.5f}, 1e-6f));
    EXPECT_TRUE(ColorNear(a / 2.0f, {0.1f, 0.2f, 0.3f, 0.5f}, 1e-6f));
}

TEST(Color, LerpClampsT) {
    const Color from = Color::black();
    const Color to(1.0f, 0.5f, 0.0f, 0.0f);
    EXPECT_TRUE(ColorNear(Color::Lerp(from, to, 0.5f), {0.5f, 0.25f, 0.0f, 0.5f}, 1e-6f));
    // With a tolerance of 0, a clamped t has to give back the end colour itself, without rounding
    // error.
    EXPECT_TRUE(ColorNear(Color::Lerp(from, to, 3.0f), to, 0.0f));
    EXPECT_TRUE(ColorNear(Color::Lerp(from, to, -1.0f), from, 0.0f));
    // Alpha runs from 1 to 0, so t = 2 carries it on to 1 + (0 - 1) * 2 = -1.
    EXPECT_TRUE(ColorNear(Color::LerpUnclamped(from, to, 2.0f), {2.0f, 1.0f, 0.0f, -1.0f}, 1e-6f));
}

TEST(Color, GrayscaleUsesLumaWeights) {
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color::black().grayscale(), 0.0f, 0.0f);
    EXPECT_NEAR(Color::red().grayscale(), 0.299f, 1e-6f);
    EXPECT_NEAR(Color::green().grayscale(), 0.587f, 1e-6f);
    EXPECT_NEAR(Color::blue().grayscale(), 0.114f, 1e-6f);
    // The three weights add up to 1, so an even grey returns its own level. Alpha is 0 here to
    // show that it plays no part.
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f, 0.0f).grayscale(), 0.5f, 1e-6f);
}

// Hue is a fraction of a full turn, not degrees, so yellow at 60 degrees is 1/6.
struct HsvCase {
    const char* name;
    float h, s, v;
    Color rgb;
};

// Grey and black have no real hue, and black no real saturation; the zeros are what RGBToHSV must
// report for them. Orange lies halfway from red to yellow, which puts green at 0.5.
const HsvCase kHsvCases[] = {
    {"red", 0.0f, 1.0f, 1.0f, {1, 0, 0, 1}},
    {"yellow", 1.0f / 6.0f, 1.0f, 1.0f, {1, 1, 0, 1}},
    {"green", 1.0f / 3.0f, 1.0f, 1.0f, {0, 1, 0, 1}},
    {"cyan", 0.5f, 1.0f, 1.0f, {0, 1, 1, 1}},
    {"blue", 2.0f / 3.0f, 1.0f, 1.0f, {0, 0, 1, 1}},
    {"magenta", 5.0f / 6.0f, 1.0f, 1.0f, {1, 0, 1, 1}},
    {"orange", 1.0f / 12.0f, 1.0f, 1.0f, {1, 0.5f, 0, 1}},
    // v = 0.8 is the largest channel, s = 0.5 puts the smallest at 0.4.
    {"muted teal", 0.5f, 0.5f, 0.8f, {0.4f, 0.8f, 0.8f, 1}},
    {"grey", 0.0f, 0.0f, 0.5f, {0.5f, 0.5f, 0.5f, 1}},
    {"black", 0.0f, 0.0f, 0.0f, {0, 0, 0, 1}},
};

TEST(Color, HSVToRGB) {
    for (const HsvCase& c : kHsvCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ColorNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb, 1e-5f));
    }
    // Hue wraps around the circle.
    EXPECT_TRUE(ColorNear(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red(), 1e-5f));
    // -0.5 is half a turn backwards, which meets cyan at 0.5.
    EXPECT_TRUE(ColorNear(Color::HSVToRGB(-0.5f, 1.0f, 1.0f), Color::cyan(), 1e-5f));
}

TEST(Color, RGBToHSV) {
    for (const HsvCase& c : kHsvCases) {
        SCOPED_TRACE(c.name);
        // -1 matches no expected value, so an output that is left unwritten fails, even in the
        // grey and black rows.
        float h = -1.0f, s = -1.0f, v = -1.0f;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
}

TEST(Color32, ConvertsWithRoundingAndClamping) {
    struct Case {
        const char* name;
        Color color;
        Color32 expected;
    };
    // Clamping has to come before the cast, since converting a float that does not fit the integer
    // type is undefined in C++. NaN has no nearest byte and is expected to become 0.
    const Case cases[] = {
        {"extremes", {0, 1, 0, 1}, {0, 255, 0, 255}},
        // 0.5 * 255 = 127.5 rounds to the even 128; 0.2 * 255 = 51.
        {"rounding", {0.5f, 0.2f, 0.999f, 0.001f}, {128, 51, 255, 0}},
        {"just under a half step", {0.4f / 255.0f, 1.6f / 255.0f, 0, 0}, {0, 2, 0, 0}},
        {"out of range", {-0.5f, 2.0f, 1.0f, -3.0f}, {0, 255, 255, 0}},
        {"not a number", {std::nanf(""), 0.0f, 0.0f, 1.0f}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Color32 converted(c.color);
        EXPECT_EQ(converted.r, c.expected.r);
        EXPECT_EQ(converted.g, c.expected.g);
        EXPECT_EQ(converted.b, c.expected.b);
        EXPECT_EQ(converted.a, c.expected.a);
    }

    // 51 / 255 is exactly one fifth, hence the alpha of 0.2.
    EXPECT_TRUE(ColorNear(static_cast<Color>(Color32(255, 128, 0, 51)), {1.0f, 128.0f / 255.0f, 0.0f, 0.2f}, 1e-6f));
    // Every byte survives the trip through float.
    for (int value = 0; value < 256; ++value) {
        // The loop counts in int because a byte counter would wrap from 255 to 0 and never finish.
        const auto byte = static_cast<std::uint8_t>(value);
        const Color32 original(byte, byte, byte, byte);
        ASSERT_EQ(Color32(static_cast<Color>(original)), original) << value;
    }
}

}  // namespace
}  // namespace engine
