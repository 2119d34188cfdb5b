/*
 * Checks the arithmetic that turns frame times into a number of firings, and the warning for
 * intervals too short to keep up with. The first test feeds runs of frames to TakeDueFirings,
 * which carries its remainder between calls in the caller's elapsed variable. The second collects
 * warning texts in one vector and compares them at the end, so the order of the calls is also the
 * order expected.
 */
#include "engine/core/DueFirings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/Application.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Firings due in a run of frames, and the seconds left towards the next.
TEST(DueFiringsTest, CountsTheFiringsDueAndCapsThemPerFrame) {
    struct Case {
        const char* what;
        float interval;
        std::vector<float> frames;
        std::vector<int32_t> expected;  // firings in each frame
        float left;                     // elapsed at the end; -1: anything below one interval
    };
    const Case cases[] = {
        {"one firing every other frame", 0.04f, {0.02f, 0.02f, 0.02f, 0.02f}, {0, 1, 0, 1}, 0.0f},
        {"a long frame fires what it covers", 0.1f, {1.05f}, {10}, 0.05f},
        {"a frame of no time fires nothing", 0.1f, {0.0f, 0.0f}, {0, 0}, 0.0f},
        {"an interval below a frame is capped, the rest dropped", 1e-10f, {0.02f, 0.02f}, {100, 100}, 0.0f},
        {"a long frame past the cap drops its backlog", 0.001f, {1.0f}, {100}, -1.0f},
        {"an interval of 0 never fires", 0.0f, {0.02f}, {0}, 0.0f},
        {"a negative interval never fires", -1.0f, {0.02f}, {0}, 0.0f},
        {"an interval that is not a number never fires", kNaN, {0.02f}, {0}, 0.0f},
        {"an infinite interval never fires", kInfinity, {0.02f}, {0}, 0.0f},
        {"a frame time that is not a number adds nothing", 0.04f, {kNaN, 0.02f}, {0, 0}, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at zero for each case and is updated by the calls, so later frames build on
        // earlier ones: with 0.04 s, the first 0.02 s frame fires nothing and the second completes
        // the interval.
        float elapsed = 0.0f;
        std::vector<int32_t> got;
        for (float frame : c.frames) got.push_back(TakeDueFirings(elapsed, c.interval, frame));
        EXPECT_EQ(got, c.expected);
        // After a capped frame the remainder hangs on float rounding: 1.0 s holds about 1000
        // intervals of 0.001 s, 100 fire, and what is left may land anywhere from zero up to one
        // interval.
        if (c.left >= 0.0f)
            EXPECT_NEAR(elapsed, c.left, 1e-5f);
        else
            EXPECT_TRUE(elapsed >= 0.0f && elapsed < c.interval) << elapsed;
    }
    float spoilt = kNaN;
    EXPECT_EQ(TakeDueFirings(spoilt, 0.1f, 0.02f), 0);
    EXPECT_EQ(spoilt, 0.0f) << "a spoilt count starts afresh";
}

TEST(DueFiringsTest, WarnsAboutAnIntervalShorterThanAFrameAtTheTargetRate) {
    testing::TestContext context;
    Application::Reset();
    std::vector<std::string> warnings;
    // None of these warns: the first three never fire, and 1/60 s equals a frame at the default
    // rate, which is not shorter than it.
    for (float interval : {0.0f, -1.0f, kNaN, 1.0f / 60.0f, 0.5f})
        WarnIntervalBelowAFrame("rate", interval, 1, warnings);
    EXPECT_TRUE(warnings.empty());
    WarnIntervalBelowAFrame("rate", 0.001f, 1, warnings);
    WarnIntervalBelowAFrame("interval", 1e-10f, kMaxFiringsPerFrame, warnings);
    // At 30 frames per second a frame lasts 0.0333 s, so 0.02 s now warns although it would pass
    // at 60.
    Application::targetFrameRate(30);
    WarnIntervalBelowAFrame("rate", 0.02f, 1, warnings);
    Application::Reset();
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "rate is 0.001 s, shorter than a frame (0.01667 s at 60 frames per second): it fires at "
                            "most once a frame and falls behind",
                            "interval is 1e-10 s, shorter than a frame (0.01667 s at 60 frames per second): it fires "
                            "at most 100 times a frame and falls behind",
                            "rate is 0.02 s, shorter than a frame (0.03333 s at 30 frames per second): it fires at "
                            "most once a frame and falls behind",
                        }));
}

}  // namespace
}  // namespace engine
