/*
 * Checks how far FollowObject moves one object towards another each frame. The component sits on
 * an object of its own and is given the follower and the leader by reference, so the tests can
 * reposition, destroy or clear either end and look at where the follower stands after two frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MoverTest.h"
#include "engine/core/Object.h"
#include "kit/motion/FollowObject.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Vector3;
using ::testing::ElementsAre;

class FollowObjectTest : public MoverTest {
protected:
    FollowObjectTest() {
        follow->Object.Constance = follower;
        follow->TargetObject.Constance = leader;
    }

    engine::GameObject* follower = Place("Follower", Vector3(0, 0, 0));
    engine::GameObject* leader = Place("Leader", Vector3(0.3f, -0.7f, 11.1f));
    FollowObject* follow = engine::GameObject::Create("Follow")->AddComponent<FollowObject>();
};

// Frames are a quarter second: Smooth 2 closes half the gap a frame, 4 and more all of it.
TEST_F(FollowObjectTest, ClosesSmoothTimesTheFrameOfTheGapAndSnapsAtAWholeStep) {
    // The share left is (1 - Smooth / 4) squared: 2 leaves 0.5 * 0.5 = 0.25 and 1 leaves 0.75 *
    // 0.75 = 0.5625. From 4 up the step is held at the whole gap, so 40 does not overshoot, and 0
    // or less moves nothing.
    const struct {
        float smooth;
        float fractionLeftAfterTwoFrames;
    } cases[] = {{2.0f, 0.25f}, {1.0f, 0.5625f}, {4.0f, 0.0f}, {40.0f, 0.0f}, {0.0f, 1.0f}, {-3.0f, 1.0f}};
    const Vector3 gap = PositionOf(leader);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smooth);
        // Each case starts again from the origin, so the leader's position is the whole gap.
        follower->transform()->position(Vector3(0, 0, 0));
        follow->Smooth = Constant(c.smooth);
        context.Tick(2);
        EXPECT_EQ(PositionOf(follower), gap * (1.0f - c.fractionLeftAfterTwoFrames));
        if (c.fractionLeftAfterTwoFrames == 0.0f) {
            EXPECT_TRUE(PositionOf(follower).x == gap.x && PositionOf(follower).z == gap.z) << "exactly there";
        }
    }
}

TEST_F(FollowObjectTest, RestsWithoutALiveTarget) {
    follow->Smooth = Constant(2.0f);
    engine::Object::DestroyImmediate(leader);
    context.Tick(2);
    EXPECT_EQ(PositionOf(follower), Vector3(0, 0, 0));
    follow->TargetObject.Constance = nullptr;
    EXPECT_THAT(WarningsOf(*follow), ElementsAre("TargetObject names no scene object"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
