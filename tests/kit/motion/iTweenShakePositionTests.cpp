/*
 * Starts a shake through _ShakeObject and samples the target's position frame by frame, checking
 * it against the per-axis amounts and the starting point. A second test gives the component
 * unusable settings and expects warnings, and no movement when the shake is called anyway.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MotionTest.h"
#include "engine/tween/Tween.h"
#include "kit/motion/iTweenShakePosition.h"

namespace QuorvelGameKit::testing {
namespace {

class iTweenShakePositionTest : public MotionTest {};

TEST_F(iTweenShakePositionTest, ShakesWithinTheAmountPerAxisAndEndsWhereItBegan) {
    engine::GameObject* bell = engine::GameObject::Create("Bell");
    bell->transform()->position({2.0f, 3.0f, 4.0f});
    auto* shake = Make<iTweenShakePosition>("Shaker", [&](iTweenShakePosition& s) {
        s.Target = bell;
        s.X.FloatValue = 1.0f;
        s.Z.FloatValue = 0.5f;
        s.Time.FloatValue = 0.5f;
    });
    shake->_ShakeObject();
    float largestX = 0.0f;
    for (int frame = 0; frame < 24; ++frame) {
        context.Tick();
        // Measured from the starting point, so the x amount of 1 allows positions from 1 to 3; y
        // has no amount and must not move at all.
        const engine::Vector3 offset = bell->transform()->position() - engine::Vector3(2.0f, 3.0f, 4.0f);
        EXPECT_LE(std::abs(offset.x), 1.0f);
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_LE(std::abs(offset.z), 0.5f);
        largestX = std::max(largestX, std::abs(offset.x));
    }
    // The bounds above would also hold for a bell that never moved, so the peak has to show real
    // motion.
    EXPECT_GT(largestX, 0.2f) << "it did shake";
    context.Tick(5);
    EXPECT_EQ(bell->transform()->position(), engine::Vector3(2.0f, 3.0f, 4.0f));
}

TEST_F(iTweenShakePositionTest, BrokenSettingsWarnAndNeverWriteNaN) {
    engine::GameObject* bell = engine::GameObject::Create("Bell");
    auto* shake = Make<iTweenShakePosition>("Shaker", [&](iTweenShakePosition& s) {
        s.Target = bell;
        s.X.FloatValue = std::numeric_limits<float>::quiet_NaN();
        s.Time.FloatValue = -1.0f;
        // Mode 1 makes Y take its number from a FloatVariable, and none is assigned.
        s.Y.Mode = 1;
    });
    const std::string warnings = ::testing::PrintToString(Warnings(*shake));
    EXPECT_THAT(warnings, ::testing::HasSubstr("X must be a finite number"));
    EXPECT_THAT(warnings, ::testing::HasSubstr("Y reads a FloatVariable"));
    EXPECT_THAT(warnings, ::testing::HasSubstr("Time must be 0 or more"));
    shake->_ShakeObject();
    // The first call ran with all three settings unusable; the next one faces only the NaN and the
    // negative time.
    shake->Y.Mode = 0;
    shake->_ShakeObject();
    context.Tick(10);
    EXPECT_EQ(bell->transform()->position(), engine::Vector3::zero());
    EXPECT_TRUE(IsFinite(bell->transform()->position()));

    shake->Target = nullptr;
    EXPECT_THAT(::testing::PrintToString(Warnings(*shake)), ::testing::HasSubstr("Target is not set"));
    shake->_ShakeObject();
}

}  // namespace
}  // namespace QuorvelGameKit::testing
