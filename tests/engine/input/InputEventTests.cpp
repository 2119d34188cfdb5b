/*
 * Checks key, mouse button and mouse movement events against what Input reports frame by frame.
 * Injected events wait in the InputSystem until the next Tick, which applies them together; after
 * that the state stays fixed for the whole frame, so components see the same input in Update and
 * LateUpdate. Held state lasts until a release, while the down and up edges are gone one Tick
 * later. The remaining tests cover key names, wrong names and button numbers, and an axis driven
 * by mouse motion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine::testing {
namespace {

// The three answers for one key, compared as a unit so that a failure prints them all. They are
// independent: a quick tap gives down and up with held false.
struct KeySnapshot {
    bool held, down, up;
    // Defaulted comparison covers all three members, and a member added later would be included
    // without further work.
    friend bool operator==(const KeySnapshot&, const KeySnapshot&) = default;
    friend void PrintTo(const KeySnapshot& s, std::ostream* out) {
        *out << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
    }
};

// Reads the space key by KeyCode; the order of the calls must match the member order of
// KeySnapshot.
KeySnapshot Space() {
    return {Input::GetKey(KeyCode::Space), Input::GetKeyDown(KeyCode::Space), Input::GetKeyUp(KeyCode::Space)};
}

// Walks one key through its life: queued, down and held, held alone, up, free.
TEST(KeyTest, DownAndUpLastExactlyOneFrame) {
    TestContext context;
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    input.PressKey("space");
    EXPECT_EQ(Space(), (KeySnapshot{false, false, false}));  // queued until the next frame
    context.Tick();
    EXPECT_EQ(Space(), (KeySnapshot{true, true, false}));
    context.Tick();
    EXPECT_EQ(Space(), (KeySnapshot{true, false, false}));
    input.ReleaseKey(KeyCode::Space);
    context.Tick();
    EXPECT_EQ(Space(), (KeySnapshot{false, false, true}));
    context.Tick();
    EXPECT_EQ(Space(), (KeySnapshot{false, false, false}));
}

// Edges come from changes along the event sequence, not from comparing the key at the start and
// end of the frame. A press and release inside one frame would otherwise vanish, as the key is
// free at both ends.
TEST(KeyTest, EventsWithinOneFrameKeepBothEdges) {
    struct Case {
        const char* label;
        bool heldBefore;
        std::vector<bool> presses;  // true press, false release, in arrival order
        KeySnapshot expected;
    };
    // Only real changes make an edge: a press while held gives no second down, and a release while
    // free gives no up. In the second row the key ends held and yet reports both edges.
    const Case cases[] = {
        {"press and release", false, {true, false}, {false, true, true}},
        {"release and press again", true, {false, true}, {true, true, true}},
        {"press while held", true, {true}, {true, false, false}},
        {"release while free", false, {false}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestContext context;
        InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
        // The press gets a frame of its own, so its down edge has expired before the events under
        // test are applied.
        if (c.heldBefore) {
            input.PressKey("space");
            context.Tick();
        }
        for (bool press : c.presses) press ? input.PressKey("space") : input.ReleaseKey("space");
        context.Tick();
        EXPECT_EQ(Space(), c.expected);
        // The lookup by name must agree with the lookup by KeyCode that Space() uses.
        EXPECT_EQ(Input::GetKey("space"), c.expected.held);
        EXPECT_EQ(Input::GetKeyDown("space"), c.expected.down);
        EXPECT_EQ(Input::GetKeyUp("space"), c.expected.up);
        // An idle frame clears both edges, whether or not the key is still held.
        context.Tick();
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
        EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    }
}

// Records what it saw in Update and LateUpdate, and presses a key from inside the frame.
class KeyWatcher : public Behaviour {
public:
    void Update() override {
        sawDownInUpdate.push_back(Input::GetKeyDown("space"));
        // The press comes between the two reads on purpose: X is read right after it in the same
        // Update, which would show a press that took effect immediately.
        if (pressDuringUpdate) World::Current().GetOrAddSystem<InputSystem>().PressKey("x");
        sawXInUpdate.push_back(Input::GetKey(KeyCode::X));
    }
    void LateUpdate() override { sawDownInLateUpdate.push_back(Input::GetKeyDown("space")); }
    bool pressDuringUpdate = false;
    std::vector<bool> sawDownInUpdate, sawDownInLateUpdate, sawXInUpdate;
};

// Both watchers exist before the first Tick, so each records three frames. Space is injected after
// frame 1 and so is down in frame 2 alone, for both components and in both callbacks.
TEST(KeyTest, EveryComponentSeesTheSameFrame) {
    TestContext context;
    auto* first = GameObject::Create("first")->AddComponent<KeyWatcher>();
    auto* second = GameObject::Create("second")->AddComponent<KeyWatcher>();
    first->pressDuringUpdate = true;
    context.Tick();
    World::Current().GetOrAddSystem<InputSystem>().PressKey("space");
    context.Tick(2);
    for (KeyWatcher* watcher : {first, second}) {
        EXPECT_EQ(watcher->sawDownInUpdate, (std::vector<bool>{false, true, false}));
        EXPECT_EQ(watcher->sawDownInLateUpdate, (std::vector<bool>{false, true, false}));
        // Pressed during frame 1's Update: nobody sees it before frame 2.
        EXPECT_EQ(watcher->sawXInUpdate, (std::vector<bool>{false, true, true}));
    }
}

TEST(KeyTest, UnknownKeyNamesAnswerFalseAndLogOnce) {
    TestContext context;
    // The wrong name is used in three calls, one injection and two queries, and they must share a
    // single error.
    World::Current().GetOrAddSystem<InputSystem>().PressKey("Space");  // names are lower case
    context.Tick();
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(context.log().Texts(LogLevel::Error).size(), 1u);
}

// Each pair is checked in both directions, so a name has to map to one code and back to the same
// text. "return" and "enter" are separate keys, the second on the keypad.
TEST(KeyTest, KeyNamesAndCodesAgree) {
    const std::pair<const char*, KeyCode> names[] = {
        {"a", KeyCode::A},
        {"z", KeyCode::Z},
        {"0", KeyCode::Alpha0},
        {"[3]", KeyCode::Keypad3},
        {"enter", KeyCode::KeypadEnter},
        {"return", KeyCode::Return},
        {"left ctrl", KeyCode::LeftControl},
        {"right shift", KeyCode::RightShift},
        {"up", KeyCode::UpArrow},
        {"page down", KeyCode::PageDown},
        {"f12", KeyCode::F12},
        {"mouse 6", KeyCode::Mouse6},
    };
    for (const auto& [name, code] : names) {
        EXPECT_EQ(KeyCodeFromName(name), code) << name;
        EXPECT_EQ(KeyNameOf(code), name);
    }
    EXPECT_EQ(KeyCodeFromName(""), std::nullopt);
    // Reflection uses the enumerator's own identifier, "LeftControl", and not the key name "left
    // ctrl".
    EXPECT_EQ(EnumInfoOf<KeyCode>().ValueOf("LeftControl"), static_cast<int>(KeyCode::LeftControl));
}

TEST(KeyTest, AnyKeyCoversKeysAndMouseButtons) {
    TestContext context;
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    input.PressMouse(2);
    context.Tick();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    // A new press counts as anyKeyDown even though the mouse button is already held. The following
    // idle frame keeps anyKey true and drops the edge.
    input.PressKey("q");
    context.Tick();
    EXPECT_TRUE(Input::anyKeyDown());
    context.Tick();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    input.ReleaseMouse(2);
    input.ReleaseKey("q");
    context.Tick();
    EXPECT_FALSE(Input::anyKey());
}

TEST(MouseTest, ButtonsAndPosition) {
    TestContext context;
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    input.MoveMouse({100, 200});
    input.PressMouse(1);
    // Movement is queued like button events, so the old position is still reported before the
    // Tick.
    EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
    context.Tick();
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Mouse buttons are also key codes and can be read through GetKey.
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    input.MoveMouse({110, 190});
    input.ReleaseMouse(1);
    context.Tick();
    EXPECT_EQ(Input::mousePosition(), Vector3(110, 190, 0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));

    // Valid buttons are 0 to 6, so -1 and 7 lie just outside the range; queries there answer
    // false.
    for (int outside : {-1, 7, 1000}) {
        EXPECT_FALSE(Input::GetMouseButton(outside));
        EXPECT_FALSE(Input::GetMouseButtonDown(outside));
        EXPECT_FALSE(Input::GetMouseButtonUp(outside));
    }
    // Injecting a button out of range is reported immediately, with no Tick needed.
    input.PressMouse(9);
    EXPECT_TRUE(context.log().Contains("mouse button 9 does not exist"));
}

TEST(MouseTest, MouseMovementAxisReadsThisFramesMotion) {
    TestContext context;
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    InputAxisSettings mouseX;
    mouseX.name = "Mouse X";
    mouseX.type = AxisType::MouseMovement;
    mouseX.axis = 0;
    mouseX.sensitivity = 0.5f;
    input.SetAxes({mouseX});
    // Both moves fall in one frame and count as the total from (0, 0): x is 30, times sensitivity
    // 0.5 gives 15. The next frame has no motion and reads exactly 0, with no smoothing tail.
    input.MoveMouse({10, 0});
    input.MoveMouse({30, 5});
    context.Tick();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 15.0f);
    context.Tick();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

}  // namespace
}  // namespace engine::testing
