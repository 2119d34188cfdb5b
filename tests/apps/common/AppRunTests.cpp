/*
 * Runs AppRun without a window and checks how a run is paced, ended, fed with scripted input and
 * captured as a picture. Each test fills RunOptions, opens the run on a test world and then reads
 * the outcome from SdlRunResult and from the world itself. Open has to succeed before Run is
 * called. The frames are steered through the count, tick and afterFrame members of RunFrames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "TestContext.h"
#include "apps/common/AppRun.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace apps {
namespace {

namespace fs = std::filesystem;
using engine::Application;

class AppRunTest : public ::testing::Test {
protected:
    // Application is static state shared by the tests, so it is reset on both sides: one test asks
    // it to quit, and that must not reach the next.
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }

    static RunOptions Headless() {
        RunOptions options;
        options.headless = true;
        options.renderer = "software";
        return options;
    }

    engine::testing::TestContext context;
};

TEST_F(AppRunTest, AHeadlessRunWithoutPicturesTicksTheGivenOrTheDefaultFrameTime) {
    const struct {
        std::optional<float> given;
        float expected;
    } cases[] = {{std::nullopt, AppRun::kHeadlessFrameTime}, {0.05f, 0.05f}};
    for (const auto& c : cases) {
        // A new context for each case, so that frame count and time start from zero again.
        engine::testing::TestContext fresh;
        RunOptions options = Headless();
        options.frameTime = c.given;
        AppRun run("test", options);
        ASSERT_TRUE(run.Open(fresh.world(), "Test"));
        EXPECT_FALSE(run.windowed());
        EXPECT_EQ(run.backend(), nullptr);
        RunFrames frames;
        frames.count = 3;
        frames.afterFrame = [&] {
            fresh.world().Validate();
            // Returning true lets the run go on, so here only the count of 3 ends it.
            return true;
        };
        engine::SdlRunResult result;
        ASSERT_TRUE(run.Run(frames, result));
        EXPECT_EQ(result.frames, 3);
        EXPECT_EQ(fresh.world().time().frameCount, 3);
        // For the given frame time this is 3 * 0.05 = 0.15 seconds; the tolerance allows for float
        // rounding in the sum.
        EXPECT_NEAR(fresh.world().time().time, 3 * c.expected, 1e-5);
    }
}

TEST_F(AppRunTest, AnOpenEndedRunStopsWhenTheFrameSaysSoOrTheApplicationQuits) {
    AppRun run("test", Headless());
    ASSERT_TRUE(run.Open(context.world(), "Test"));
    int ticks = 0;
    RunFrames frames;
    // A tick set by the caller has to advance the world itself, which is why it calls TickFrame;
    // the frame count checked below depends on it.
    frames.tick = [&](float dt) {
        ++ticks;
        context.TickFrame(dt);
    };
    // True after ticks 1 to 3 and false after tick 4, and that fourth frame is counted.
    frames.afterFrame = [&] { return ticks < 4; };
    engine::SdlRunResult result;
    ASSERT_TRUE(run.Run(frames, result));
    EXPECT_EQ(result.frames, 4);
    EXPECT_EQ(context.world().time().frameCount, 4);

    // With no count and no afterFrame, only the quit can end the second run.
    frames.afterFrame = {};
    frames.tick = [&](float) {
        // The counter goes on from 4, so the quit comes at 6, in the second frame of this run. The
        // result therefore holds 2: it counts each run anew.
        if (++ticks == 6) Application::Quit();
    };
    ASSERT_TRUE(run.Run(frames, result));
    EXPECT_EQ(result.frames, 2);
}

TEST_F(AppRunTest, TheInputScriptPlaysAndAFaultyOneRefusesTheRun) {
    const fs::path data = fs::path(QUORVEL_SOURCE_DIR) / "tests/data/input";
    RunOptions options = Headless();
    options.inputScript = (data / "ride.input.json").string();
    // The AppRun is a temporary that is gone after this statement, yet the script plays on,
    // because the world's InputSystem holds it.
    ASSERT_TRUE(AppRun("test", options).Open(context.world(), "Test"));
    EXPECT_TRUE(engine::World::Current().GetOrAddSystem<engine::InputSystem>().IsPlayingScript());

    // Stopped first, or the last check could not tell the ride script still playing from the
    // faulty one having started.
    engine::World::Current().GetOrAddSystem<engine::InputSystem>().StopScript();
    options.inputScript = (data / "broken.input.json").string();
    EXPECT_FALSE(AppRun("test", options).Open(context.world(), "Test"));
    EXPECT_FALSE(engine::World::Current().GetOrAddSystem<engine::InputSystem>().IsPlayingScript());
}

TEST_F(AppRunTest, AHeadlessScreenshotIsDrawnOffscreenAtItsFrame) {
    engine::testing::TempFolder folder;
    RunOptions options = Headless();
    options.screenshot = (folder.path() / "frame.png").string();
    options.screenshotFrame = 2;
    AppRun run("test", options);
    ASSERT_TRUE(run.Open(context.world(), "Test"));
    EXPECT_FALSE(run.windowed());
    // Unlike the run without pictures, a screenshot needs a backend to draw with, though there is
    // still no window.
    ASSERT_NE(run.backend(), nullptr);
    RunFrames frames;
    frames.count = 3;
    frames.afterFrame = [&] {
        context.world().Validate();
        return true;
    };
    engine::SdlRunResult result;
    ASSERT_TRUE(run.Run(frames, result)) << result.error;
    EXPECT_TRUE(result.screenshotWritten);
    EXPECT_EQ(result.frames, 3);
    EXPECT_TRUE(fs::exists(options.screenshot));

    // The options still ask for the picture at frame 2, which a run of one frame never reaches, so
    // Run has to refuse.
    frames.count = 1;
    EXPECT_FALSE(run.Run(frames, result));
    EXPECT_EQ(result.error, "the screenshot frame 2 comes after the last frame 1");
}

}  // namespace
}  // namespace apps
