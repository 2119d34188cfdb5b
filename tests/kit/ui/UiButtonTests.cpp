/*
 * Tests two kinds of button that report press and release. UiButton gets its input through a
 * UiBehaviourEvents on the same object, while UiTouchButton is set up with just an event trigger.
 * Note turns each raised event into a line of text, and Take hands over the lines so far, so every
 * check covers both which events came and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/ui/EventTrigger.h"
#include "kit/ui/UiBehaviourEvents.h"
#include "kit/ui/UiButton.h"
#include "kit/ui/UiTouchButton.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Vector2;
using Lines = std::vector<std::string>;

// Buttons are 50 pixels square, so these two span x 75 to 125 and 275 to 325 and never overlap;
// kNowhere lies on neither.
constexpr Vector2 kLeft{100.0f, 100.0f};
constexpr Vector2 kRight{300.0f, 100.0f};
constexpr Vector2 kNowhere{600.0f, 600.0f};

class UiButtonTest : public UiKitTest {
protected:
    // The line is captured by value because the listener lives on after this call returns.
    void Note(engine::Event<>& event, std::string line) {
        event.AddListener([this, line] { lines.push_back(line); });
    }
    Lines Take() {
        Lines taken;
        // Swapping empties the record, so the next check sees only what happened since this one.
        taken.swap(lines);
        return taken;
    }

    // UiButton looks for its adapter on its own object. Tests run a frame after this call so that
    // the adapter has started before input arrives.
    UiButton* MakeButton(const char* name, Vector2 at) {
        engine::GameObject* object = MakeUiObject(name, at);
        object->AddComponent<engine::EventTrigger>();
        object->AddComponent<UiBehaviourEvents>();
        auto* button = object->AddComponent<UiButton>();
        Note(button->OnButtonDown, std::string(name) + ":Down");
        Note(button->OnButtonUp, std::string(name) + ":Up");
        return button;
    }

    UiTouchButton* MakeTouchButton(const char* name, Vector2 at) {
        engine::GameObject* object = MakeUiObject(name, at);
        object->AddComponent<engine::EventTrigger>();
        auto* button = object->AddComponent<UiTouchButton>();
        Note(button->_OnTouch, std::string(name) + ":Touch");
        Note(button->_OnTouchEnd, std::string(name) + ":TouchEnd");
        return button;
    }

    Lines lines;
};

// Press and release, not clicks: the release counts wherever the pointer is by then.
TEST_F(UiButtonTest, UiButtonRaisesItsEventsOnPressAndRelease) {
    for (const Vector2 releaseAt : {kLeft, kNowhere}) {
        SCOPED_TRACE(releaseAt.x);
        MakeButton("Hold", kLeft);
        context.Tick();
        In().MoveMouse(kLeft);
        In().PressMouse(0);
        // Three frames of holding still give one Down: the event marks the press and does not
        // repeat.
        context.Tick(3);
        EXPECT_EQ(Take(), (Lines{"Hold:Down"}));
        In().MoveMouse(releaseAt);
        In().ReleaseMouse(0);
        context.Tick(2);
        EXPECT_EQ(Take(), (Lines{"Hold:Up"}));
        // Removed at once, so the next round's button is the only "Hold" under the pointer.
        engine::Object::DestroyImmediate(engine::GameObject::Find("Hold"));
    }
}

TEST_F(UiButtonTest, UiButtonFindsItsAdapterAndWarnsWithoutOne) {
    UiButton* button = MakeButton("Hold", kLeft);
    context.Tick();
    EXPECT_EQ(button->_events.Get(), button->GetComponent<UiBehaviourEvents>());
    std::vector<std::string> warnings;
    button->CollectWarnings(warnings);
    EXPECT_TRUE(warnings.empty());

    auto* lonely = MakeUiObject("Lonely", kRight)->AddComponent<UiButton>();
    lonely->CollectWarnings(warnings);
    EXPECT_EQ(warnings.size(), 1u);
    // Running a frame without an adapter must do no harm; the handle simply stays empty.
    context.Tick();
    EXPECT_FALSE(lonely->_events);
}

TEST_F(UiButtonTest, TwoTouchButtonsAreHeldByTwoFingers) {
    MakeTouchButton("Gas", kLeft);
    MakeTouchButton("Brake", kRight);
    context.Tick();
    In().TouchBegan(0, kLeft);
    context.Tick();
    In().TouchBegan(1, kRight);
    context.Tick();
    EXPECT_EQ(Take(), (Lines{"Gas:Touch", "Brake:Touch"}));

    // Three pixels keep the finger well inside the button, so this move must add no line.
    In().TouchMoved(0, kLeft + Vector2(3.0f, 0.0f));
    In().TouchEnded(1, kRight);
    context.Tick(2);
    EXPECT_EQ(Take(), (Lines{"Brake:TouchEnd"}));
    // A cancelled touch ends the hold just as a lifted finger does.
    In().TouchCanceled(0, kLeft);
    context.Tick();
    EXPECT_EQ(Take(), (Lines{"Gas:TouchEnd"}));
}

// Each activation subscribes again after the deactivation unsubscribed: one event per touch.
TEST_F(UiButtonTest, ATouchButtonReactivatedRaisesEachEventOnce) {
    UiTouchButton* button = MakeTouchButton("Gas", kLeft);
    context.Tick();
    // Were the old subscription kept, two rounds would leave three of them and one touch would
    // write three Touch lines.
    for (int i = 0; i < 2; ++i) {
        button->gameObject()->SetActive(false);
        button->gameObject()->SetActive(true);
    }
    context.Tick();
    In().TouchBegan(0, kLeft);
    context.Tick();
    In().TouchEnded(0, kLeft);
    context.Tick();
    EXPECT_EQ(Take(), (Lines{"Gas:Touch", "Gas:TouchEnd"}));
    EXPECT_EQ(button->OnTouchStart.Count(), 1u);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
