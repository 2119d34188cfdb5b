/*
 * Checks how held keys become axis values, both smoothed (GetAxis) and raw (GetAxisRaw), and where
 * the set of axes comes from. The tests inject key events into the current world's InputSystem,
 * advance frames of 0.02 s with TestContext::Tick, then read the outcome through the static Input
 * calls. Axes are set up in three ways: by SetAxes with a hand-built axis, by the standard set
 * when there are no project settings, and by settings loaded through UseAssets. Injected keys take
 * effect at the next Tick, so a Tick has to stand between an injection and the check of its
 * effect.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine::testing {
namespace {

// Passed to UseAssets by the tests that take their axes from project settings instead of SetAxes.
// The expected numbers in those tests depend on the settings stored there.
const std::filesystem::path kInputData = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/input";

// Builds one axis on the left and right arrow keys, so a test varies only the smoothing
// parameters. Play presses these same two keys, so the bindings here and the key names there must
// change together.
InputAxisSettings SteerAxis(float sensitivity, float gravity, bool snap, float dead, bool invert) {
    InputAxisSettings axis;
    axis.name = "Steer";
    axis.negativeButton = "left";
    axis.positiveButton = "right";
    axis.sensitivity = sensitivity;
    axis.gravity = gravity;
    axis.snap = snap;
    axis.dead = dead;
    axis.invert = invert;
    return axis;
}

// Each character is one frame of 0.02 s and the keys held in it: R right, L left, B both, - none.
void Play(TestContext& context, InputSystem& input, const std::string& frames) {
    // Both keys are taken as free at the start and are not released at the end, so a second call
    // in the same context would begin with a wrong idea of what is held.
    bool right = false, left = false;
    for (char frame : frames) {
        const bool wantRight = frame == 'R' || frame == 'B';
        const bool wantLeft = frame == 'L' || frame == 'B';
        // Events are sent only when the state changes: "RRR" is one press held for three frames,
        // and "RL" releases right and presses left before the same Tick.
        if (wantRight != right) wantRight ? input.PressKey("right") : input.ReleaseKey("right");
        if (wantLeft != left) wantLeft ? input.PressKey("left") : input.ReleaseKey("left");
        right = wantRight;
        left = wantLeft;
        context.Tick();
    }
}

// One row of the smoothing table: the axis parameters, the keys held in each frame, and both
// readings expected after the last frame.
struct SmoothingCase {
    const char* label;
    std::string frames;
    // Rates per second: sensitivity moves the value towards the held direction, gravity brings it
    // back to 0 when neither or both keys are held.
    float sensitivity, gravity;
    bool snap;
    // Smoothed values smaller than this read as 0; the raw value is not affected.
    float dead;
    bool invert;
    float expected;  // GetAxis after the last frame
    float expectedRaw;
    // GoogleTest finds this by argument lookup and uses it to print the row when a case fails,
    // instead of dumping the bytes of the struct.
    friend void PrintTo(const SmoothingCase& c, std::ostream* out) { *out << c.label << " '" << c.frames << "'"; }
};

class AxisSmoothingTest : public ::testing::TestWithParam<SmoothingCase> {};

// With sensitivity and gravity 3, a frame of 0.02 s moves the value by 0.06.
TEST_P(AxisSmoothingTest, FollowsKeysAtSensitivityAndGravity) {
    const SmoothingCase& c = GetParam();
    TestContext context;
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    input.SetAxes({SteerAxis(c.sensitivity, c.gravity, c.snap, c.dead, c.invert)});
    Play(context, input, c.frames);
    // The value is built up from repeated float steps, so it is compared with a tolerance; the raw
    // value is exactly -1, 0 or 1 and is compared for equality.
    EXPECT_NEAR(Input::GetAxis("Steer"), c.expected, 1e-5f);
    // Menus wait for an axis to be exactly 0 between steps.
    if (c.expected == 0.0f) {
        EXPECT_EQ(Input::GetAxis("Steer"), 0.0f);
    }
    EXPECT_EQ(Input::GetAxisRaw("Steer"), c.expectedRaw);
}

// Worked rows: "RRRRRLL" climbs to 0.30 and then loses 2 x 0.06, giving 0.18, while with snap the
// reversal drops to 0 first and gives -0.12. With a dead zone of 0.2, three frames reach 0.18 and
// read 0, four reach 0.24 and read 0.24, so the value is not rescaled past the zone. A rate of
// 1000 would move 20 per frame, and clamping turns that into a full step to 1 or back to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxisSmoothingTest,
    ::testing::Values(SmoothingCase{"rises", "RRRRR", 3, 3, false, 0, false, 0.30f, 1},
                      SmoothingCase{"saturates", std::string(20, 'R'), 3, 3, false, 0, false, 1.0f, 1},
                      SmoothingCase{"falls by gravity", "RRRRR---", 3, 3, false, 0, false, 0.12f, 0},
                      SmoothingCase{"gravity stops at 0", "RR----", 3, 3, false, 0, false, 0.0f, 0},
                      SmoothingCase{"reverses slowly", "RRRRRLL", 3, 3, false, 0, false, 0.18f, -1},
                      SmoothingCase{"snap restarts from 0", "RRRRRLL", 3, 3, true, 0, false, -0.12f, -1},
                      SmoothingCase{"snap same way keeps value", "RRRRR-R", 3, 3, true, 0, false, 0.30f, 1},
                      SmoothingCase{"both keys cancel", "RRRRRBB", 3, 3, false, 0, false, 0.18f, 0},
                      SmoothingCase{"left goes negative", "LLL", 3, 3, false, 0, false, -0.18f, -1},
                      SmoothingCase{"inverted", "RR", 3, 3, false, 0, true, -0.12f, -1},
                      SmoothingCase{"below dead zone", "RRR", 3, 3, false, 0.2f, false, 0.0f, 1},
                      SmoothingCase{"past dead zone", "RRRR", 3, 3, false, 0.2f, false, 0.24f, 1},
                      SmoothingCase{"instant button", "R", 1000, 1000, false, 0, false, 1.0f, 1},
                      SmoothingCase{"instant release", "R-", 1000, 1000, false, 0, false, 0.0f, 0}));

// At time scale 0 a scaled frame lasts 0 s and the axis would stay at 0. Two frames still give 2 x
// 0.06 = 0.12, so menus can use axes during a pause.
TEST(AxisTest, SmoothsWithUnscaledTimeWhileGameIsPaused) {
    TestContext context;
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    input.SetAxes({SteerAxis(3, 3, false, 0, false)});
    Time::timeScale(0.0f);
    Play(context, input, "RR");
    EXPECT_NEAR(Input::GetAxis("Steer"), 0.12f, 1e-5f);
}

struct DefaultBinding {
    const char* axis;
    const char* key;
    float raw;
};

// Without project settings the standard six axes answer to their usual keys.
TEST(AxisTest, DefaultAxesWithoutProjectSettings) {
    const DefaultBinding bindings[] = {
        {"Horizontal", "right", 1}, {"Horizontal", "left", -1}, {"Horizontal", "d", 1},    {"Horizontal", "a", -1},
        {"Vertical", "up", 1},      {"Vertical", "s", -1},      {"Jump", "space", 1},      {"Submit", "return", 1},
        {"Submit", "enter", 1},     {"Cancel", "escape", 1},    {"Fire1", "left ctrl", 1}, {"Fire1", "mouse 0", 1},
    };
    for (const DefaultBinding& b : bindings) {
        SCOPED_TRACE(std::string(b.axis) + " / " + b.key);
        // Each row needs a fresh context: a key left held from an earlier row could hide the new
        // press from GetButtonDown or cancel the raw value, as "left" after "right" would.
        TestContext context;
        World::Current().GetOrAddSystem<InputSystem>().PressKey(b.key);
        context.Tick();
        EXPECT_EQ(Input::GetAxisRaw(b.axis), b.raw);
        EXPECT_TRUE(Input::GetButton(b.axis));
        EXPECT_TRUE(Input::GetButtonDown(b.axis));
        EXPECT_TRUE(context.log().Texts(LogLevel::Error).empty());
    }
}

// Submit and Cancel are read as axes that must come back to exactly 0 between presses.
TEST(AxisTest, InstantButtonAxesReturnToExactlyZero) {
    TestContext context;
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    input.PressKey("return");
    context.Tick();
    // One frame is enough to reach the full value in either direction, so both comparisons are
    // exact.
    EXPECT_EQ(Input::GetAxis("Submit"), 1.0f);
    input.ReleaseKey("return");
    context.Tick();
    EXPECT_EQ(Input::GetAxis("Submit"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
}

TEST(AxisTest, ReadsAxesFromProjectSettings) {
    TestContext context;
    context.UseAssets(kInputData);
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    input.PressKey("l");
    context.Tick(2);
    // Two frames at 10 per second give 2 x 0.02 x 10 = 0.4.
    EXPECT_NEAR(Input::GetAxis("Steer"), 0.4f, 1e-5f);  // sensitivity 10
    input.ReleaseKey("l");
    input.PressKey("j");
    context.Tick();
    // The reversal restarts from 0 and takes one step of 0.2 down; without snap the value would be
    // 0.4 - 0.2 = 0.2.
    EXPECT_NEAR(Input::GetAxis("Steer"), -0.2f, 1e-5f);  // snap

    // Two entries share "Fire1": either binding presses the button.
    input.PressMouse(0);
    context.Tick();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_EQ(Input::GetAxisRaw("Fire1"), 1.0f);

    // Loaded settings replace the standard axes instead of adding to them. This read must come
    // before the log check, because it is what triggers the message.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // not in these settings
    EXPECT_TRUE(context.log().Contains("Input axis 'Horizontal' is not set up"));
}

// An input system made before the project settings were loaded picks them up at the next frame.
TEST(AxisTest, FollowsAssetDatabaseAddedLater) {
    TestContext context;
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    // Reads an axis before the assets exist, so the system has already answered once without
    // project settings when they arrive.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    context.UseAssets(kInputData);
    input.PressKey("l");
    context.Tick();
    EXPECT_EQ(Input::GetAxisRaw("Steer"), 1.0f);
}

TEST(AxisTest, UnknownNamesAnswerZeroAndLogOncePerName) {
    TestContext context;
    context.Tick();
    // Nine calls with two wrong names must leave two errors: GetAxis and GetAxisRaw share the
    // record for 'Throttle', and repeating the loop adds nothing.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
        EXPECT_EQ(Input::GetAxisRaw("Throttle"), 0.0f);
        EXPECT_FALSE(Input::GetButtonDown("Boost"));
    }
    const std::vector<std::string> errors = context.log().Texts(LogLevel::Error);
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'Throttle'"), std::string::npos);
    EXPECT_NE(errors[1].find("'Boost'"), std::string::npos);
}

TEST(AxisTest, UnknownKeyNameInSettingsIsReportedAndUnbound) {
    TestContext context;
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    InputAxisSettings axis = SteerAxis(3, 3, false, 0, false);
    // A misspelt key disables just its own side of the axis. SetAxes reports it at once, without a
    // Tick, and the negative button still drives the raw value to -1.
    axis.positiveButton = "rihgt";
    input.SetAxes({axis});
    EXPECT_TRUE(context.log().Contains("positiveButton 'rihgt' is not a key name"));
    input.PressKey("left");
    context.Tick();
    EXPECT_EQ(Input::GetAxisRaw("Steer"), -1.0f);
}

}  // namespace
}  // namespace engine::testing
