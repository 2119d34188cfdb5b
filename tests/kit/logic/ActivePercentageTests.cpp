/*
 * Counts how often ActivePercentage switches its target on over all hundred possible draws, which
 * turns a random choice into an exact number. Scripted values replace the random generator and are
 * cleared afterwards, so they can't reach a later draw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "LogicTest.h"
#include "engine/core/Random.h"
#include "kit/logic/ActivePercentage.h"

namespace QuorvelGameKit::testing {
namespace {

class ActivePercentageTest : public LogicTest {
protected:
    // How many of the 100 draws 0, 1, ..., 99 switch the object on at `percent`.
    int ActivationsIn100(float percent) {
        auto* chance = MakeInactive<ActivePercentage>("Chance");
        engine::GameObject* target = engine::GameObject::Create("Target");
        chance->_Object.Constance = engine::Ref<engine::GameObject>(target);
        chance->_PercentageValue.FloatValue = percent;
        int on = 0;
        for (int a = 0; a < 100; ++a) {
            // The value lies in the middle of the hundredth that stands for draw `a`, so float
            // rounding can't push it into a neighbour: draw 50 is scripted as 0.505.
            engine::Random::ScriptDraws({(static_cast<float>(a) + 0.5f) / 100.0f});
            chance->gameObject()->SetActive(true);
            // The target is never reset here, so the count is right only if a failed draw also
            // switches it off. At 50 percent, draws 0 to 49 count and 50 to 99 must not.
            on += target->activeSelf() ? 1 : 0;
            chance->gameObject()->SetActive(false);
        }
        engine::Random::ClearScript();
        return on;
    }
};

TEST_F(ActivePercentageTest, ActivatesWhenThePercentageIsAboveADrawFrom0To99) {
    struct Case {
        float percent;
        int on;
    };
    // A draw counts when it is below the percentage: 50.5 lets through 0 to 50, which makes 51,
    // and 0 lets through none. No comparison with NaN holds, so it gives 0.
    const Case cases[] = {
        {0, 0},
        {-10, 0},
        {50, 50},
        {50.5f, 51},
        {99, 99},
        {100, 100},
        {250, 100},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 100},
    };
    for (const Case& c : cases) EXPECT_EQ(ActivationsIn100(c.percent), c.on) << c.percent;
}

TEST_F(ActivePercentageTest, WithoutAnObjectItDrawsNothingAndIsWarned) {
    auto* chance = MakeInactive<ActivePercentage>();
    chance->_PercentageValue.FloatValue = 100;
    engine::Random::ScriptDraws({0.5f});
    chance->gameObject()->SetActive(true);
    // The scripted value is still there, which proves that the activation took no draw.
    EXPECT_EQ(engine::Random::ScriptedDrawsLeft(), 1u);
    engine::Random::ClearScript();
    std::vector<std::string> warnings;
    chance->CollectWarnings(warnings);
    EXPECT_THAT(warnings, ::testing::ElementsAre("_Object names no scene object"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
