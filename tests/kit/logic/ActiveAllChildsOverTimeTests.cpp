/*
 * Drives ActiveAllChildsOverTime frame by frame and writes the state of its children as one digit
 * each, so a whole run reads as a single string. Make builds a fresh object with inactive
 * children, and Frames then ticks and reports the children of the latest Make.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "LogicTest.h"
#include "kit/logic/ActiveAllChildsOverTime.h"

namespace QuorvelGameKit::testing {
namespace {

class ActiveAllChildsOverTimeTest : public LogicTest {
protected:
    ActiveAllChildsOverTime* Make(float delay, int children) {
        auto* reveal = MakeInactive<ActiveAllChildsOverTime>("Reveal");
        reveal->_Delay.FloatValue = delay;
        // `this->` is needed because the parameter `children` hides the member that Frames reads.
        this->children = AddChildren(*reveal->gameObject(), children, false);
        reveal->gameObject()->SetActive(true);
        return reveal;
    }
    // The children's flags after each frame, joined with spaces.
    std::string Frames(int count) {
        std::string frames;
        for (int i = 0; i < count; ++i) {
            context.Tick();
            frames += (i ? " " : "") + ActiveFlags(children);
        }
        return frames;
    }
    std::vector<engine::GameObject*> children;
};

// 1 s at 0.25 s a frame: one child at 1, 2 and 3 s, then nothing more.
TEST_F(ActiveAllChildsOverTimeTest, ActivatesOneChildPerDelayInOrderThenStopsOnTheLast) {
    context.frameTime = 0.25f;
    ActiveAllChildsOverTime* reveal = Make(1.0f, 3);
    // Four frames of 0.25 s make up the delay, so the flags change in frames 4, 8 and 12, and
    // frame 13 shows no further change.
    EXPECT_EQ(Frames(13), "000 000 000 100 100 100 100 110 110 110 110 111 111");
    EXPECT_FALSE(reveal->_playing);
    EXPECT_EQ(reveal->_currentIndex, 2);

    // A later activation waits the delay once more and activates the last child again.
    children[2]->SetActive(false);
    // The index is still 2, so the new run starts at the last child and ends with it after another
    // four frames.
    reveal->gameObject()->SetActive(false);
    reveal->gameObject()->SetActive(true);
    EXPECT_EQ(Frames(4), "110 110 110 111");
}

TEST_F(ActiveAllChildsOverTimeTest, OddDelaysAndIndicesNeitherHangNorReadOutsideTheChildren) {
    // The comma operator runs Make to its end before Frames, so the frames counted are those of
    // the new children. The extra parentheses keep the macro from splitting the expression at its
    // commas.
    EXPECT_EQ((Make(0.0f, 3), Frames(4)), "100 110 111 111") << "one child a frame at most";
    EXPECT_EQ((Make(-5.0f, 2), Frames(2)), "10 11");
    EXPECT_EQ((Make(std::numeric_limits<float>::quiet_NaN(), 2), Frames(3)), "00 00 00");

    ActiveAllChildsOverTime* outside = Make(0.0f, 2);
    // Set after the activation but before the first frame, so the first step already meets an
    // index beyond the two children.
    outside->_currentIndex = 7;
    EXPECT_EQ(Frames(2), "00 00");
    EXPECT_FALSE(outside->_playing);
    ActiveAllChildsOverTime* negative = Make(0.0f, 2);
    negative->_currentIndex = -1;
    EXPECT_EQ(Frames(2), "00 00");

    ActiveAllChildsOverTime* empty = Make(0.0f, 0);
    context.Tick(2);
    EXPECT_FALSE(empty->_playing);
    std::vector<std::string> warnings;
    empty->CollectWarnings(warnings);
    EXPECT_THAT(warnings, ::testing::ElementsAre("the object has no children: nothing is activated"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
