/*
 * Checks an effect that enlarges a label and brings it back when its text changes. The frame that
 * notices the change starts a timer, and the timer's ticks in the following frames write the
 * scale. Such timers are root objects of the scene, so the tests count them to learn how many pops
 * are running.
 */
#include "kit/ui/UiTextChangeEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiKitTest.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace QuorvelGameKit::testing {
namespace {

int TimersRunning() {
    int count = 0;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        count += root->name() == "WaitTimer" ? 1 : 0;
    return count;
}

// A label at scale 2 with frames of 1/32 s, which add up exactly: a pop's timer ticks at
// progress 0.15625, 0.3125, 0.46875, 0.625, 0.78125, 0.9375 and 1.
class UiTextChangeEffectTest : public UiKitTest {
protected:
    UiTextChangeEffectTest() {
        label = MakeUiObject("Label", {200.0f, 200.0f});
        label->transform()->localScale(engine::Vector3(2.0f, 2.0f, 2.0f));
        text = label->AddComponent<engine::Text>();
        effect = label->AddComponent<UiTextChangeEffect>();
        // One frame is 0.15625 of a pop, so a pop lasts 0.2 s and its seventh tick is cut to
        // progress 1.
        context.frameTime = 0.03125f;
    }
    float Scale() const { return label->transform()->localScale().x; }
    std::vector<float> ScalesOver(int frames) {
        std::vector<float> scales;
        for (int i = 0; i < frames; ++i) {
            context.Tick();
            scales.push_back(Scale());
        }
        return scales;
    }

    engine::GameObject* label = nullptr;
    engine::Text* text = nullptr;
    UiTextChangeEffect* effect = nullptr;
};

TEST_F(UiTextChangeEffectTest, TheFirstFramePopsAnEmptyTextUpAndBackToItsScale) {
    ASSERT_EQ(text->text, "");
    context.Tick();
    EXPECT_EQ(TimersRunning(), 1) << "no text seen yet differs from the empty text";
    ASSERT_TRUE(effect->_deltaText.has_value());
    EXPECT_EQ(*effect->_deltaText, "");

    // Up from rest over the first half, then each step eases the way left back towards rest.
    const std::vector<float> expected = {2.3125f, 2.625f, 2.9375f, 2.703125f, 2.3076172f, 2.0384521f, 2.0f};
    // On the rise the scale is 2 + 2 * progress, which gives 2.3125 at 0.15625. On the way back
    // each tick starts from the present scale: at 0.625 a quarter of the extra 0.9375 goes,
    // leaving 2.703125. At progress 1 all that remains goes, so the end is exactly 2.
    const std::vector<float> scales = ScalesOver(7);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-4f) << "tick " << i;
    EXPECT_EQ(Scale(), 2.0f) << "ends exactly at the scale captured before the first frame";
    context.Tick(2);
    EXPECT_EQ(TimersRunning(), 0);
    EXPECT_EQ(Scale(), 2.0f);
}

TEST_F(UiTextChangeEffectTest, OnlyAChangedTextPopsAgain) {
    text->text = "10";
    context.Tick(15);
    ASSERT_EQ(TimersRunning(), 0);
    context.Tick(5);
    EXPECT_EQ(TimersRunning(), 0) << "the same text does not pop";
    EXPECT_EQ(Scale(), 2.0f);

    text->text = "20";
    // The first frame starts the timer and the next two tick it, to progress 0.3125.
    context.Tick(3);
    EXPECT_EQ(TimersRunning(), 1);
    EXPECT_NEAR(Scale(), 2.625f, 1e-4f);
    // A second change during the rise: both pops write the scale; the last ease still ends at rest.
    text->text = "30";
    context.Tick(2);
    EXPECT_EQ(TimersRunning(), 2);
    EXPECT_GT(Scale(), 2.0f);
    context.Tick(15);
    EXPECT_EQ(TimersRunning(), 0);
    EXPECT_EQ(Scale(), 2.0f);
}

TEST_F(UiTextChangeEffectTest, WithoutATextNothingPops) {
    engine::GameObject* bare = MakeUiObject("Bare", {10.0f, 10.0f});
    auto* lonely = bare->AddComponent<UiTextChangeEffect>();
    // The fixture's own label would pop in the first frame and its timer would be counted below.
    label->SetActive(false);
    context.Tick(3);
    EXPECT_FALSE(lonely->_deltaText.has_value());
    EXPECT_EQ(TimersRunning(), 0);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
