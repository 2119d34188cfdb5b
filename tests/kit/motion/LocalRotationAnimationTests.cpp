#include <gtest/gtest.h>

#include "MotionTest.h"
#include "engine/math/Quaternion.h"
#include "kit/motion/LocalRotationAnimation.h"

namespace QuorvelGameKit::testing {
namespace {

class LocalRotationAnimationTest : public MotionTest {
protected:
    LocalRotationAnimationTest() : MotionTest(0.25f) {}

    // Starts turned 90 degrees about Y; the animation turns 90 degrees about Z over a second.
    LocalRotationAnimation* MakeTurn(bool loop) {
        return Make<LocalRotationAnimation>("Sign", [&](LocalRotationAnimation& a) {
            a.transform()->localRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
            a._StartOnEnable = true;
            a._Loop = loop;
            a._Value.Constance = {0.0f, 0.0f, 90.0f};
            a._Time.FloatValue = 1.0f;
            a._Curve = Ramp();
        });
    }
    static engine::Vector3 Up(const LocalRotationAnimation& a) {
        return a.transform()->localRotation() * engine::Vector3::up();
    }
};

// The curve's turn comes after the start rotation, in the object's own frame: turning about its
// own Z (which the start rotation has laid along world X) carries its up to world +Z. Turning
// about world Z first would carry it to -X instead.
TEST_F(LocalRotationAnimationTest, TurnsInTheObjectsOwnFrameAfterTheStartRotation) {
    LocalRotationAnimation* a = MakeTurn(false);
    context.Tick(2);
    EXPECT_TRUE(Near(Up(*a), {0.0f, 0.70710677f, 0.70710677f}));
    context.Tick(2);
    EXPECT_TRUE(Near(Up(*a), {0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(a->_playing);
}

TEST_F(LocalRotationAnimationTest, TheStartRotationIsTakenOnceAndReactivationDoesNotRestartARun) {
    LocalRotationAnimation* a = MakeTurn(false);
    context.Tick(2);
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(a->_currentTime, 0.5f) << "activation while playing changes nothing";
    context.Tick(2);
    ASSERT_FALSE(a->_playing);

    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    context.Tick(4);
    EXPECT_TRUE(Near(Up(*a), {0.0f, 0.0f, 1.0f})) << "a second run turns from the first start, not from its end";
}

TEST_F(LocalRotationAnimationTest, ALoopStartsOverFromTheStartRotation) {
    LocalRotationAnimation* a = MakeTurn(true);
    context.Tick(5);
    EXPECT_TRUE(a->_playing);
    EXPECT_TRUE(Near(Up(*a), {0.0f, 0.9238795f, 0.38268343f})) << "a quarter of the turn again";
}

}  // namespace
}  // namespace QuorvelGameKit::testing
