/*
 * Checks where the screen's size and full-screen flag come from. They start from built-in
 * defaults, or from the project's settings when these are given, and SetResolution overrides them
 * until Reset. The state is static, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestContext.h"
#include "engine/core/Application.h"
#include "engine/rendering/Screen.h"

namespace {

using engine::Screen;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
    engine::testing::TestContext context;
};

TEST_F(ScreenTest, WithoutProjectIs1280By720Windowed) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(ScreenTest, SetResolutionHoldsUntilReset) {
    Screen::SetResolution(800, 600, true);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_TRUE(Screen::fullScreen());

    Screen::Reset();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(ScreenTest, EmptyResolutionIsRefusedAndTheOldOneKept) {
    // Differs from the default 1280x720, so the checks below can tell a kept size from a reset
    // one.
    Screen::SetResolution(640, 480, false);
    struct Case {
        int32_t width;
        int32_t height;
    };
    for (const Case& bad : {Case{0, 480}, Case{640, 0}, Case{-640, 480}}) {
        // Cleared per case, so a count of 1 belongs to this call alone. Full screen is passed as
        // true and must be refused along with the size.
        context.log().Clear();
        Screen::SetResolution(bad.width, bad.height, true);
        EXPECT_EQ(Screen::width(), 640) << bad.width << "x" << bad.height;
        EXPECT_EQ(Screen::height(), 480) << bad.width << "x" << bad.height;
        EXPECT_FALSE(Screen::fullScreen());
        EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), 1u);
    }
}

TEST_F(ScreenTest, ProjectSettingsGiveTheDefaults) {
    engine::testing::TempFolder root;
    // The temporary stream closes at the end of the statement, so the file is complete before
    // UseAssets gets the folder.
    std::ofstream(root.path() / "project.json") << R"({
  "format": 1,
  "productName": "Screen Tests",
  "screen": { "width": 1920, "height": 1080, "targetFrameRate": 30, "fullScreen": true }
})";
    context.UseAssets(root.path());
    ASSERT_TRUE(context.log().Texts(engine::LogLevel::Error).empty());

    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);

    Screen::SetResolution(1024, 768, false);
    EXPECT_EQ(Screen::width(), 1024);
    // Reset goes back to the project's 1920, not to the built-in 1280.
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 1920);
}

}  // namespace
