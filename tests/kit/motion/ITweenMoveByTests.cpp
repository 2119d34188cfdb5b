/*
 * Checks a relative move that starts on a call. Each case builds a cart and a mover, shows that
 * ticking alone begins no tween, then calls the mover and compares where the cart ends up. A
 * second test leaves the target out and expects warnings and no tween. The tween count per target
 * is what tells a waiting mover from a moving one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MotionTest.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"
#include "kit/motion/ITweenMoveBy.h"

namespace QuorvelGameKit::testing {
namespace {

class ITweenMoveByTest : public MotionTest {};

// The cart faces world +X, so its own +Z is world +X. The same Value of 4 is 0.5 s of a 2 m move
// as a speed, and 4 s as a time.
TEST_F(ITweenMoveByTest, MovesByTheAmountInWorldAxesOrItsOwnAndOnlyWhenCalled) {
    struct Case {
        engine::Space space;
        MoveType type;
        float value;
        int frames;
        engine::Vector3 expected;
    };
    const Case cases[] = {
        {engine::Space::World, MoveType::time, 0.5f, 30, {1.0f, 0.0f, 2.0f}},
        {engine::Space::Self, MoveType::time, 0.5f, 30, {3.0f, 0.0f, 0.0f}},
        {engine::Space::World, MoveType::speed, 4.0f, 30, {1.0f, 0.0f, 2.0f}},
        {engine::Space::World, MoveType::time, 4.0f, 30, {1.0f, 0.0f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.space));
        engine::GameObject* cart = engine::GameObject::Create("Cart");
        cart->transform()->position({1.0f, 0.0f, 0.0f});
        cart->transform()->rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        auto* mover = Make<ITweenMoveBy>("Mover", [&](ITweenMoveBy& m) {
            m.Target = cart;
            m.Amount = {0.0f, 0.0f, 2.0f};
            m.Space = c.space;
            m.MoveType = c.type;
            m.Value.FloatValue = c.value;
            m.EaseType = engine::tween::EaseType::linear;
        });
        context.Tick(5);
        EXPECT_EQ(engine::tween::Tween::Count(cart), 0u) << "no move without a call";
        mover->_MoveByObject();
        context.Tick(c.frames);
        // In the last row 2 m in 4 s is 0.5 m/s, so 30 frames of 0.02 s give 0.3 m. The tolerance
        // is just over one frame of that move, 0.01 m, so the row passes whether the tween first
        // advances in the frame of the call or in the next.
        EXPECT_TRUE(Near(cart->transform()->position(), c.expected, 0.011f));
        // The first three rows have arrived by now. The 4 s row is still under way, so there it is
        // the stop that brings the count to 0.
        mover->_StopMoveBy();
        EXPECT_EQ(engine::tween::Tween::Count(cart), 0u);
        engine::Object::DestroyImmediate(cart);
        engine::Object::DestroyImmediate(mover->gameObject());
    }
}

TEST_F(ITweenMoveByTest, WithoutATargetItWarnsAndDoesNothing) {
    auto* mover = Make<ITweenMoveBy>("Mover", [](ITweenMoveBy& m) {
        m.MoveType = MoveType::speed;
        m.Value.FloatValue = -1.0f;
    });
    EXPECT_THAT(::testing::PrintToString(Warnings(*mover)),
                ::testing::AllOf(::testing::HasSubstr("Target is not set"),
                                 ::testing::HasSubstr("Value is a speed and must be above 0")));
    mover->_MoveByObject();
    context.Tick(3);
    EXPECT_EQ(engine::tween::Tween::Count(nullptr), 0u);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
