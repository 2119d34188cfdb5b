/*
 * Checks scripted input: JSON event lists that are parsed by InputScript and replayed by
 * InputSystem through the same Input calls that live events reach. Event times are in seconds from
 * the moment PlayScript is called, and each Tick of 0.02 s applies the events that have come due.
 * Parsing either yields a script or fills a ContentErrors list whose entries give file, line,
 * column and the path of the member. A script that fails to load leaves the one already playing
 * untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

namespace engine::testing {
namespace {

// Holds the replay scripts, one good and one broken, whose event times and error positions the
// tests below rely on.
const std::filesystem::path kInputData = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/input";

// The input state of one frame gathered in a single value, so the replay test can take a new view
// after each jump in time.
struct FrameView {
    bool rightHeld, rightDown, mouseDown, mouseHeld;
    Vector3 mouse;
    int touches;
};

// Fills FrameView by position, so the order of these calls must follow the member order. It shows
// the frame of the latest Tick and has to be called again after the next one.
FrameView View() {
    return {Input::GetKey("right"),   Input::GetKeyDown("right"), Input::GetMouseButtonDown(0),
            Input::GetMouseButton(0), Input::mousePosition(),     Input::touchCount()};
}

// Frames of 0.02 s: an event at 0.1 s applies at the start of frame 5.
TEST(InputScriptTest, ReplaysByGameTime) {
    TestContext context;
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    ASSERT_TRUE(input.PlayScript(kInputData / "ride.input.json"));
    // Four frames reach 0.08 s, one short of the first events, so nothing may have been applied
    // yet.
    context.Tick(4);
    EXPECT_FALSE(Input::GetKey("right"));
    EXPECT_EQ(Input::touchCount(), 0);

    context.Tick();  // t = 0.1
    FrameView view = View();
    EXPECT_TRUE(view.rightHeld && view.rightDown);
    // A failed count ends the test here, because the lines below read touch 0.
    ASSERT_EQ(view.touches, 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The scripted key goes through axis smoothing like a live one: a single frame moves the
    // standard Horizontal axis by 0.06.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.06f, 1e-5f);

    context.Tick(5);  // t = 0.2
    view = View();
    // The key is still held five frames later, but its down edge has long expired; the mouse
    // press, applied in this frame, still has its edge.
    EXPECT_TRUE(view.rightHeld && !view.rightDown);
    EXPECT_TRUE(view.mouseDown);
    EXPECT_EQ(view.mouse, Vector3(100, 200, 0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta covers this frame's motion, measured from where the finger was before the event.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 6));

    context.Tick(5);  // t = 0.3
    EXPECT_TRUE(Input::GetKeyUp("right"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Playback ends in the very frame that applies the last event, not one frame later.
    EXPECT_FALSE(input.IsPlayingScript());
    // The touch that ended stays visible for its Ended frame and is removed by the next Tick.
    context.Tick();
    EXPECT_EQ(Input::touchCount(), 0);
    // Expects an empty log of any level, so even a warning from the replay would fail the test.
    EXPECT_TRUE(context.log().Lines().empty());
}

TEST(InputScriptTest, TimesCountFromWhenTheScriptStarts) {
    TestContext context;
    // Moves game time away from 0 first. If event times were absolute, 0.04 s would be long past
    // and the key would go down at the first Tick after PlayScript instead of the second.
    context.Tick(50);  // one second in
    ContentErrors errors;
    // Parses from text in memory; the name is there to label errors.
    auto script =
        InputScript::Parse(R"({"format": 1, "events": [{"time": 0.04, "press": "space"}]})", "late.json", errors);
    ASSERT_TRUE(script) << JoinErrors(errors);
    // Hands the parsed script over by move, so the optional's content must not be used after this.
    World::Current().GetOrAddSystem<InputSystem>().PlayScript(std::move(*script));
    context.Tick();
    EXPECT_FALSE(Input::GetKey("space"));
    context.Tick();
    EXPECT_TRUE(Input::GetKeyDown("space"));
}

// One row of faulty script text with the position and message it must produce.
struct BadScript {
    const char* label;
    const char* text;
    // A prefix of the message, so a row can leave out the tail. The malformed row gives just "2:"
    // and so fixes the line but neither the column nor the wording.
    const char* expected;  // the single error, after "bad.json:"
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, IsRefusedWithOneClearError) {
    const BadScript& c = GetParam();
    ContentErrors errors;
    EXPECT_FALSE(InputScript::Parse(c.text, "bad.json", errors));
    // Exactly one error is demanded: a single fault must not set off follow-up messages. The check
    // also guards errors[0] below.
    ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
    // Cuts the message to the length of the expected prefix before comparing, and prints the whole
    // message on failure.
    EXPECT_EQ(errors[0].ToString().substr(0, std::string("bad.json:").size() + std::string(c.expected).size()),
              std::string("bad.json:") + c.expected)
        << errors[0].ToString();
}

// Lines and columns count from 1. A bad value is reported where the value starts: in {"format": 2,
// the 2 is the twelfth character, hence 1:12. A missing member has no position of its own and gets
// that of the enclosing object, 1:1 at the top or 1:26 for the first event. The last rows need
// state across events: times may not decrease, and a finger must be down before it moves and may
// not begin twice. The 1e39 row is a valid JSON number that is too large for a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScriptTest,
    ::testing::Values(
        BadScript{"malformed", "{\"format\": 1,\n \"events\": [", "2:"},
        BadScript{"not an object", "[1, 2]", "1:1: expected an object at the top level"},
        BadScript{"no format", R"({"events": []})", "1:1: missing member 'format'"},
        BadScript{"wrong format", R"({"format": 2, "events": []})", "1:12: format: expected version 1"},
        BadScript{"no events", R"({"format": 1})", "1:1: missing member 'events'"},
        BadScript{"events not a list", R"({"format": 1, "events": {}})", "1:25: events: expected an array"},
        BadScript{"unknown top member", R"({"format": 1, "events": [], "speed": 2})", "1:38: speed: no such member"},
        BadScript{"event not an object", R"({"format": 1, "events": [3]})",
                  "1:26: events[0]: expected an event object"},
        BadScript{"missing time", R"({"format": 1, "events": [{"press": "a"}]})",
                  "1:26: events[0]: missing member 'time'"},
        BadScript{"negative time", R"({"format": 1, "events": [{"time": -1, "press": "a"}]})",
                  "1:35: events[0].time: expected a number of seconds >= 0"},
        BadScript{"time as text", R"({"format": 1, "events": [{"time": "1", "press": "a"}]})",
                  "1:35: events[0].time: expected a number"},
        BadScript{
            "times go back",
            "{\"format\": 1, \"events\": [\n{\"time\": 1, \"press\": \"a\"},\n{\"time\": 0.5, \"release\": \"a\"}]}",
            "3:10: events[1].time: 0.5 is earlier than the previous event's time 1"},
        BadScript{"unknown key", R"({"format": 1, "events": [{"time": 0, "press": "rigth"}]})",
                  "1:47: events[0].press: expected a key name such as"},
        BadScript{"key not a string", R"({"format": 1, "events": [{"time": 0, "release": 32}]})",
                  "1:49: events[0].release: expected a key name"},
        BadScript{"no action", R"({"format": 1, "events": [{"time": 0}]})", "1:26: events[0]: missing the action"},
        BadScript{"two actions", R"({"format": 1, "events": [{"time": 0, "press": "a", "release": "a"}]})",
                  "1:63: events[0].release: an event has exactly one action"},
        BadScript{"unknown member", R"({"format": 1, "events": [{"time": 0, "press": "a", "hold": 1}]})",
                  "1:60: events[0].hold: no such member"},
        BadScript{"duplicate member", R"({"format": 1, "events": [{"time": 0, "time": 1, "press": "a"}]})",
                  "1:46: events[0].time: duplicate member"},
        BadScript{"mouse not a pair", R"({"format": 1, "events": [{"time": 0, "mouse": [1]}]})",
                  "1:47: events[0].mouse: expected [x, y]"},
        BadScript{"mouse not numbers", R"({"format": 1, "events": [{"time": 0, "mouse": ["1", 2]}]})",
                  "1:47: events[0].mouse: expected [x, y]"},
        BadScript{"mouse button out of range", R"({"format": 1, "events": [{"time": 0, "mouseDown": 7}]})",
                  "1:51: events[0].mouseDown: expected a mouse button number 0..6"},
        BadScript{"mouse button not integer", R"({"format": 1, "events": [{"time": 0, "mouseUp": 0.5}]})",
                  "1:49: events[0].mouseUp: expected a mouse button number"},
        BadScript{"finger on a key event", R"({"format": 1, "events": [{"time": 0, "press": "a", "finger": 1}]})",
                  "1:62: events[0].finger: only touch events"},
        BadScript{"unknown phase",
                  R"({"format": 1, "events": [{"time": 0, "touch": "lifted", "finger": 0, "position": [0, 0]}]})",
                  "1:47: events[0].touch: expected \"began\""},
        BadScript{"touch without finger",
                  R"({"format": 1, "events": [{"time": 0, "touch": "began", "position": [0, 0]}]})",
                  "1:26: events[0]: a touch event needs 'finger'"},
        BadScript{"negative finger",
                  R"({"format": 1, "events": [{"time": 0, "touch": "began", "finger": -1, "position": [0, 0]}]})",
                  "1:66: events[0].finger: expected a finger id"},
        BadScript{"touch without position", R"({"format": 1, "events": [{"time": 0, "touch": "began", "finger": 0}]})",
                  "1:26: events[0]: a touch event needs 'position'"},
        BadScript{"position too large",
                  R"({"format": 1, "events": [{"time": 0, "touch": "began", "finger": 0, "position": [1e39, 0]}]})",
                  "1:81: events[0].position: expected [x, y]"},
        BadScript{"moved before began",
                  R"({"format": 1, "events": [{"time": 0, "touch": "moved", "finger": 2, "position": [0, 0]}]})",
                  "1:47: events[0].touch: finger 2 is not down"},
        BadScript{"began twice",
                  "{\"format\": 1, \"events\": [\n"
                  "{\"time\": 0, \"touch\": \"began\", \"finger\": 0, \"position\": [0, 0]},\n"
                  "{\"time\": 1, \"touch\": \"began\", \"finger\": 0, \"position\": [0, 0]}]}",
                  "3:22: events[1].touch: finger 0 begins again"}));

TEST(InputScriptTest, ReportsEveryFaultAndKeepsThePlayingScript) {
    TestContext context;
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    ContentErrors errors;
    auto good =
        InputScript::Parse(R"({"format": 1, "events": [{"time": 0.04, "press": "space"}]})", "good.json", errors);
    ASSERT_TRUE(good);
    // Starts the good script before the broken one is tried, and no Tick runs in between, so its
    // clock is still at 0 when the refusal happens.
    input.PlayScript(std::move(*good));

    EXPECT_FALSE(input.PlayScript(kInputData / "broken.input.json"));
    const std::vector<std::string> logged = context.log().Texts(LogLevel::Error);
    // The broken script has faults in three events, and parsing must go on past the first to list
    // them all in file order.
    ASSERT_EQ(logged.size(), 3u);
    const std::string file = (kInputData / "broken.input.json").string();
    // rfind with start position 0 can match only at the beginning, so this tests that the message
    // starts with file, line, column and member path.
    EXPECT_EQ(logged[0].rfind(file + ":4:29: events[0].press", 0), 0u) << logged[0];
    EXPECT_EQ(logged[1].rfind(file + ":5:33: events[1].mouseDown", 0), 0u) << logged[1];
    EXPECT_EQ(logged[2].rfind(file + ":6:15: events[2].time", 0), 0u) << logged[2];

    // Two frames reach 0.04 s, the time of the good script's press, which shows that its events
    // and its clock survived the refusal.
    context.Tick(2);
    EXPECT_TRUE(Input::GetKeyDown("space"));
}

// A file that cannot be found gives false and one error naming it, and leaves the system with no
// script playing.
TEST(InputScriptTest, MissingFileIsAnError) {
    TestContext context;
    EXPECT_FALSE(World::Current().GetOrAddSystem<InputSystem>().PlayScript(kInputData / "no-such.input.json"));
    ASSERT_EQ(context.log().Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(context.log().Texts(LogLevel::Error)[0].find("no-such.input.json"), std::string::npos);
    EXPECT_FALSE(World::Current().GetOrAddSystem<InputSystem>().IsPlayingScript());
}

}  // namespace
}  // namespace engine::testing
