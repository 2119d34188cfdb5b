/*
 * Checks two components that grow an object from zero to the scale it had at creation, one at once
 * and the other after a delay that rises with its place among its siblings. Objects are built
 * inactive, given kSize and then activated, since activation records the scale and sets it to
 * zero. The tests tick frames of 0.02 s, so the 0.5 s of growth takes 25, and read the scale on
 * the way and after the end. Switching an object off and on starts delay and growth again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MotionTest.h"
#include "kit/motion/ObjectAppearScaleEffect.h"
#include "kit/motion/ObjectAppearScaleEffectOffset.h"

namespace QuorvelGameKit::testing {
namespace {

// Three different values, so that a mixed-up axis or a uniform scale would show.
const engine::Vector3 kSize(1.0f, 2.0f, 3.0f);

class ObjectAppearScaleEffectTest : public MotionTest {
protected:
    // The scale is set before activation; set afterwards, it would come too late to be recorded as
    // the size to grow to.
    ObjectAppearScaleEffect* MakeEffect() {
        return Make<ObjectAppearScaleEffect>("Coin",
                                             [](ObjectAppearScaleEffect& e) { e.transform()->localScale(kSize); });
    }
};

TEST_F(ObjectAppearScaleEffectTest, GrowsFromNothingAndLandsExactlyOnTheRecordedScale) {
    ObjectAppearScaleEffect* effect = MakeEffect();
    EXPECT_EQ(effect->transform()->localScale(), engine::Vector3::zero());
    context.Tick(10);
    const engine::Vector3 partly = effect->transform()->localScale();
    EXPECT_GT(partly.y, 0.5f);
    EXPECT_LT(partly.y, 2.0f);
    // 26 frames in all, one more than the 25 that make 0.5 s, which leaves room for rounding in
    // the summed time.
    context.Tick(16);
    EXPECT_EQ(effect->transform()->localScale().y, 2.0f) << "exactly, after 0.5 s";
    EXPECT_EQ(effect->_originalScale, kSize);
}

// The growth in progress goes with the old activation: otherwise its larger progress would pull
// the scale most of the way up in the first frame of the new one.
TEST_F(ObjectAppearScaleEffectTest, ReactivatedMidGrowthItStartsAgainFromZero) {
    ObjectAppearScaleEffect* effect = MakeEffect();
    context.Tick(12);
    effect->gameObject()->SetActive(false);
    effect->gameObject()->SetActive(true);
    EXPECT_EQ(effect->transform()->localScale(), engine::Vector3::zero());
    context.Tick();
    // One frame in, the height must be below 0.1. Progress kept from the 12 earlier frames would
    // exceed that: the test above finds more than 0.5 after ten.
    EXPECT_LT(effect->transform()->localScale().y, 2.0f * 0.05f);
    context.Tick(25);
    EXPECT_EQ(effect->transform()->localScale().y, 2.0f);
    EXPECT_EQ(effect->_originalScale, kSize) << "recorded once, at creation";
}

TEST_F(ObjectAppearScaleEffectTest, SiblingsWithAnOffsetPopUpOneTenthOfASecondApart) {
    engine::GameObject* shelf = engine::GameObject::Create("Shelf");
    // Inactive until all four children are in place, so that they start at the same moment and the
    // frame counts below share one origin.
    shelf->SetActive(false);
    std::vector<ObjectAppearScaleEffectOffset*> effects;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* item = engine::GameObject::Create("Item");
        item->transform()->SetParent(shelf->transform());
        item->transform()->localScale(kSize);
        effects.push_back(item->AddComponent<ObjectAppearScaleEffectOffset>());
    }
    shelf->SetActive(true);

    // Frames of 0.02 s: child i waits (i + 1) x 5 frames, then grows over 25 more.
    for (int frame = 1; frame <= 60; ++frame) {
        context.Tick();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(::testing::Message() << "child " << i << ", frame " << frame);
            const int waited = (i + 1) * 5;
            const float y = effects[i]->transform()->localScale().y;
            if (frame <= waited) {
                EXPECT_EQ(y, 0.0f) << "still waiting";
            }
            // Child 0 waits 5 frames, must be growing from frame 8 to 24 and grown from 33 on. The
            // frames between these ranges go unchecked, which allows for a small shift at either
            // end.
            if (frame >= waited + 3 && frame < waited + 20) {
                EXPECT_GT(y, 0.0f) << "growing";
            }
            if (frame >= waited + 28) {
                EXPECT_EQ(y, 2.0f) << "grown";
            }
        }
    }
    // The last child has index 3, which gives (3 + 1) x 0.1 s.
    EXPECT_FLOAT_EQ(effects[3]->_delayMax, 0.4f);
}

TEST_F(ObjectAppearScaleEffectTest, AnOffsetReactivatedWhileWaitingStartsItsDelayAgain) {
    auto* effect = Make<ObjectAppearScaleEffectOffset>(
        "Card", [](ObjectAppearScaleEffectOffset& e) { e.transform()->localScale(kSize); });
    context.Tick(4);
    effect->gameObject()->SetActive(false);
    effect->gameObject()->SetActive(true);
    // Nine frames have passed in all, but five since reactivation. A 0.1 s delay still counting
    // from the first activation would have ended after the fifth, and growth would show by now.
    context.Tick(5);
    EXPECT_EQ(effect->transform()->localScale(), engine::Vector3::zero()) << "the first delay no longer counts";
    // 37 frames since reactivation hold the 5 of delay and the 25 of growth, with 7 to spare.
    context.Tick(32);
    EXPECT_EQ(effect->transform()->localScale().z, 3.0f);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
