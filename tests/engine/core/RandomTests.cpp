/*
 * Checks that seeded random sequences repeat, that ranges respect their bounds, and that scripted
 * draws replace generated ones until they run out. The generator and script are static state, so
 * the fixture reseeds before each test and clears the script afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(42); }
    void TearDown() override { Random::ClearScript(); }
};

TEST_F(RandomTest, SameSeedGivesSameSequence) {
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::value());
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::value(), first[static_cast<size_t>(i)]);
    Random::InitState(43);
    EXPECT_NE(Random::value(), first[0]);
}

TEST_F(RandomTest, IntegerRangeExcludesTheUpperEndAndCoversTheRest) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The five values are -2 to 2; over 2000 draws an even generator practically never misses one.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(7, 7), 7);
    // With the bounds reversed the second argument is still the excluded one, leaving 3, 4 and 5.
    for (int i = 0; i < 200; ++i) {
        const int reversed = Random::Range(5, 2);
        ASSERT_GT(reversed, 2);
        ASSERT_LE(reversed, 5);
    }
}

TEST_F(RandomTest, FloatRangeStaysWithinBothEnds) {
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST_F(RandomTest, ScriptedDrawsMapOntoEveryKindOfRange) {
    // Each call below takes one draw in order, so an added or removed call shifts the later
    // expectations.
    Random::ScriptDraws({0.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.25f});
    EXPECT_EQ(Random::Range(1.5f, 2.5f), 1.5f);
    EXPECT_EQ(Random::Range(1.5f, 2.5f), 2.5f) << "float ranges include the upper end";
    EXPECT_EQ(Random::Range(0, 4), 0);
    EXPECT_EQ(Random::Range(0, 4), 3) << "a draw of 1 gives the last value of an integer range";
    // Halfway through four values: 0.5 * 4 = 2.
    EXPECT_EQ(Random::Range(0, 4), 2);
    EXPECT_EQ(Random::value(), 0.25f);
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 0u);
    const float generated = Random::value();
    EXPECT_GE(generated, 0.0f);
}

}  // namespace
}  // namespace engine
