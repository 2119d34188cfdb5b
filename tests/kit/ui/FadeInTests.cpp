/*
 * Checks that FadeIn takes an image from opaque black to transparent over one second, then leaves
 * it alone. Quarter-second frames make the expected alpha values exact.
 */
#include "kit/ui/FadeIn.h"

#include <gtest/gtest.h>

#include "UiKitTest.h"
#include "engine/ui/Image.h"

namespace QuorvelGameKit::testing {
namespace {

TEST(FadeInTest, FadesFromOpaqueBlackToTransparentOnceAndKeepsTheImage) {
    UiWorld ui;
    engine::GameObject* cover = ui.MakeUiObject("Cover", {640.0f, 360.0f}, 2000.0f);
    auto* image = cover->GetComponent<engine::Image>();
    cover->AddComponent<FadeIn>();
    ui.context.frameTime = 0.25f;
    // Frames 2 and 3 count 0.5 s, which leaves alpha at 1 - 0.5 = 0.5.
    ui.context.Tick(3);  // the timer starts in the first frame and ticks from the second
    EXPECT_EQ(image->color, engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    ui.context.Tick(2);
    EXPECT_EQ(image->color, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // An opaque red would be overwritten if the fade kept writing the colour or started again.
    image->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    ui.context.Tick(8);
    EXPECT_EQ(image->color, engine::Color(1.0f, 0.0f, 0.0f, 1.0f)) << "once per component life";
    EXPECT_TRUE(cover->GetComponent<engine::Image>() != nullptr);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
