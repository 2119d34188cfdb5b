/*
 * Checks how many times a float count makes ForLoop raise OnLoopEvent, that OnLoopEndEvent
 * follows, and that a capped call is logged. The fixture turns each raise into an entry of the
 * shared `lines`, so one call is judged by the number of entries and the last of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "LogicTest.h"
#include "kit/logic/ForLoop.h"

namespace QuorvelGameKit::testing {
namespace {

class ForLoopTest : public LogicTest {
protected:
    // How many loops one call raises, checked to end with exactly one OnLoopEndEvent.
    int Loops(ForLoop& loop, float count) {
        lines.clear();
        loop._StartEvent(count);
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "end") << count;
        // A count of 2.5 leaves loop, loop, loop, end: four lines, so 3. A second end would be
        // counted as a loop and miss the expected number.
        return static_cast<int>(lines.size()) - 1;
    }
};

TEST_F(ForLoopTest, RaisesTheLoopEventCeilingOfTheCountTimesThenTheEndOnce) {
    auto* loop = engine::GameObject::Create("Loop")->AddComponent<ForLoop>();
    Watch(loop->OnLoopEvent, "loop");
    Watch(loop->OnLoopEndEvent, "end");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float count;
        int loops;
    };
    const Case cases[] = {
        {3.0f, 3},
        {2.5f, 3},
        {0.5f, 1},
        {1e-30f, 1},
        {0.0f, 0},
        {-2.0f, 0},
        {-inf, 0},
        // Counts that are not finite numbers run none.
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {inf, 0},
        // The cap: at it, and far past it where an int would overflow.
        {10000.0f, 10000},
        {10000.5f, 10000},
        {1e30f, 10000},
    };
    for (const Case& c : cases) EXPECT_EQ(Loops(*loop, c.count), c.loops) << c.count;
    // 3e9 is above the int32_t maximum of 2147483647, so it has to be limited before the
    // conversion, which is undefined for a float out of range.
    EXPECT_EQ(ForLoop::LoopsFor(3e9f), std::numeric_limits<int32_t>::max()) << "saturated before the cap";
}

TEST_F(ForLoopTest, ACutShortCallLogsOneWarningForTheComponent) {
    auto* loop = engine::GameObject::Create("Spawner")->AddComponent<ForLoop>();
    loop->_StartEvent(5.0f);
    EXPECT_TRUE(context.log().Texts(engine::LogLevel::Warning).empty());
    loop->_StartEvent(1e9f);
    // This call is cut short too but must add no second line, so the log keeps the count of the
    // first one, 1e9, which a float holds exactly.
    loop->_StartEvent(20000.0f);
    EXPECT_THAT(context.log().Texts(engine::LogLevel::Warning),
                ::testing::ElementsAre("ForLoop on 'Spawner': 1000000000 loops asked for in one call, 10000 run"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
