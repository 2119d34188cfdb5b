#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DemoComponents.h"
#include "SdlTestScene.h"
#include "ShowcaseScene.h"
#include "engine/EngineTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

TEST_F(SdlShowcaseTest, EveryLayerOfTheSceneIsDrawn) {
    const FrameImage frame = Frame(2);
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);

    // The clay ball, lit: orange, its red channel strongest.
    const Color32 ball = PixelOf(frame, "Ball");
    EXPECT_GT(ball.r, 150) << Describe(ball);
    EXPECT_GT(ball.r, ball.g + 60) << Describe(ball);
    EXPECT_GT(ball.g, ball.b) << Describe(ball);

    // The star in front of the sun: the sun's orange has much less green than the star's yellow.
    const Color32 star = PixelOf(frame, "Star");
    EXPECT_GT(star.g, 220) << Describe(star);
    EXPECT_GT(star.b, 90) << Describe(star);

    // The title: white ink inside its rectangle, and the counter's text beside the button.
    const Rect title = Object("Title")->GetComponent<Text>()->ScreenRect();
    EXPECT_GT(WhiteIn(frame, title), 500);
    const Rect counter = Object("Counter")->GetComponent<Text>()->ScreenRect();
    EXPECT_GT(WhiteIn(frame, counter), 200);
    const SdlFrameStats& stats = backend->lastFrame();
    EXPECT_GT(stats.meshTriangles, 1000u);
    EXPECT_EQ(stats.sprites, 3u);
    EXPECT_GE(stats.uiGraphics, 8u);
}

TEST_F(SdlShowcaseTest, ClickingTheButtonChangesTheCounterText) {
    Text* counter = Object("Counter")->GetComponent<Text>();
    const FrameImage before = Frame();
    ASSERT_EQ(counter->text, "Clicks: 0");
    ASSERT_TRUE(World::Current().GetOrAddSystem<InputSystem>().PlayScript(fs::path(QUORVEL_SOURCE_DIR) /
                                                                          "tests/data/sdl/ClickButton.input.json"));
    const FrameImage after = Frame(40);
    EXPECT_EQ(counter->text, "Clicks: 1");
    EXPECT_EQ(Object("Counter")->GetComponent<quorvel::ClickCounter>()->clicks, 1);
    // The new text is drawn: the counter's pixels changed.
    const Rect rect = counter->ScreenRect();
    int changed = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x)
            if (!(before.At(x, y) == after.At(x, y))) ++changed;
    EXPECT_GT(changed, 50);
}

}  // namespace
}  // namespace engine::testing
