/*
 * Checks a bar that shows a current value over a maximum as an image's fill and can refill that
 * value over time. The fixture keeps the current value in a shared FloatVariable, which the refill
 * writes back to, and the maximum as a plain number. Within a frame the fill is set first; then
 * speed times frame time is added and the sum is held between 0 and the maximum.
 */
#include "kit/ui/UiProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/core/DataAsset.h"
#include "engine/ui/Image.h"
#include "kit/variables/FloatVariable.h"

namespace QuorvelGameKit::testing {
namespace {

// A stamina bar over a shared value, in frames of 0.02 s.
class UiProgressBarTest : public UiKitTest {
protected:
    UiProgressBarTest() {
        engine::GameObject* object = MakeUiObject("Stamina", {300.0f, 40.0f});
        image = object->GetComponent<engine::Image>();
        image->type = engine::Image::Type::Filled;
        bar = object->AddComponent<UiProgressBar>();
        bar->_UiBar = image;
        stamina = engine::DataAsset::CreateInstance<FloatVariable>();
        // Mode 1 makes the reference use the FloatVariable set on the next line. The refill needs
        // it as a place to write to.
        bar->_CurrentValue.Mode = 1;
        bar->_CurrentValue.FloatObject = stamina;
        bar->_MaxValue.FloatValue = 10.0f;
    }
    void Refill(float speed) {
        bar->_AutoRefill.Constance = true;
        bar->_RefilSpeed.FloatValue = speed;
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        bar->CollectWarnings(warnings);
        return warnings;
    }

    engine::Image* image = nullptr;
    UiProgressBar* bar = nullptr;
    FloatVariable* stamina = nullptr;
};

TEST_F(UiProgressBarTest, TheFillIsTheRatioBeforeTheFramesRefill) {
    stamina->Value = 2.5f;
    context.Tick();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    Refill(5.0f);
    context.Tick();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f) << "shown before this frame's refill";
    // One frame adds 5 * 0.02 = 0.1 to 2.5; the fill shows the sum, 2.6 / 10, a frame later.
    EXPECT_FLOAT_EQ(stamina->Value, 2.6f);
    context.Tick();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.26f);
}

TEST_F(UiProgressBarTest, ARefillReachesTheMaximumAndStaysThere) {
    stamina->Value = 9.5f;
    // Each frame adds 2 * 0.02 = 0.04, so the missing 0.5 takes 12.5 frames. The thirteenth would
    // pass 10 and is held there.
    Refill(2.0f);
    context.Tick(13);  // 0.26 s
    EXPECT_EQ(stamina->Value, 10.0f);
    context.Tick(20);
    EXPECT_EQ(stamina->Value, 10.0f);
    EXPECT_EQ(image->fillAmount(), 1.0f);

    // Each frame takes away 300 * 0.02 = 6: from 10 to 4, then to -2, which is held at 0.
    Refill(-300.0f);
    context.Tick(2);
    EXPECT_EQ(stamina->Value, 0.0f) << "a draining speed stops at 0";
}

TEST_F(UiProgressBarTest, AZeroMaximumShowsEmptyAndKeepsTheValueFinite) {
    bar->_MaxValue.FloatValue = 0.0f;
    stamina->Value = 4.0f;
    // A fill other than 0 beforehand proves that the frame itself writes the 0.
    image->fillAmount(0.7f);
    Refill(1.0f);
    context.Tick();
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(stamina->Value, 0.0f) << "held within [0, 0]";
    context.Tick(5);
    EXPECT_EQ(stamina->Value, 0.0f);
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"_MaxValue is 0: the bar shows empty and a refill holds the value at 0"});
}

TEST_F(UiProgressBarTest, NonFiniteSumsAreNeverWrittenToTheSharedValue) {
    struct Case {
        float current;
        float max;
        float speed;
        float after;  // NaN: left as it was (NaN)
    };
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {5.0f, 10.0f, kNaN, 5.0f},   // NaN speed: the sum is NaN
        {5.0f, 10.0f, kInf, 10.0f},  // held at the maximum
        {5.0f, kInf, kInf, 5.0f},    // infinite maximum and speed
        {kNaN, 10.0f, 1.0f, kNaN},   // a NaN written by others stays theirs
    };
    for (const Case& c : cases) {
        stamina->Value = c.current;
        bar->_MaxValue.FloatValue = c.max;
        // All three inputs are set anew because a case may change the shared value. In the second
        // case the infinite sum is cut to the maximum of 10 and written; in the third the maximum
        // is infinite too, so the result stays infinite and is not written.
        Refill(c.speed);
        context.Tick();
        if (std::isnan(c.after))
            EXPECT_TRUE(std::isnan(stamina->Value));
        else
            EXPECT_EQ(stamina->Value, c.after) << c.current << " " << c.max << " " << c.speed;
        // Both comparisons are false for NaN, so this also rejects a NaN fill.
        EXPECT_TRUE(image->fillAmount() >= 0.0f && image->fillAmount() <= 1.0f);
    }
}

TEST_F(UiProgressBarTest, MissingReferencesDoNothingAndAreReported) {
    stamina->Value = 5.0f;
    Refill(1.0f);
    bar->_UiBar = nullptr;
    context.Tick();
    EXPECT_FLOAT_EQ(stamina->Value, 5.02f) << "the refill runs without a bar";
    bar->_CurrentValue.FloatObject = nullptr;
    context.Tick();
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"_UiBar is not set: no fill is shown",
                                                    "_CurrentValue reads a FloatVariable that is not set",
                                                    "_CurrentValue cannot be written: the refill does nothing"}));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
