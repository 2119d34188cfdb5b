/*
 * Drives an adapter that turns raw touches into start, move, stationary, end and cancel callbacks
 * for one finger at a time. Tests queue touches on the input, run a frame and compare the lines a
 * log has written since it was last emptied. A finger is claimed only in the frame its press makes
 * the adapter's object the selected one, so the event system and an event trigger on the object
 * take part in the result. Once claimed, the finger is followed by its id, wherever it goes, until
 * a frame in which the active adapter sees it end or be cancelled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "kit/ui/UiTouchBehaviourEvents.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using Lines = std::vector<std::string>;

constexpr Vector2 kStick{100.0f, 100.0f};
constexpr Vector2 kOther{300.0f, 100.0f};
// The fixture places nothing here; one test puts an object of its own at this point.
constexpr Vector2 kNowhere{600.0f, 600.0f};

// Writes down every callback of an adapter as "Callback:finger:phase".
struct TouchLog {
    // The handlers capture this log by address, so it must stay in place for as long as the
    // adapter can raise events. Callback name and touch phase are both written, so a callback
    // raised with the wrong phase shows up as a wrong line.
    void Watch(UiTouchBehaviourEvents& events) {
        auto add = [this](const char* name) {
            return [this, name](Touch touch) {
                lines.push_back(std::string(name) + ":" + std::to_string(touch.fingerId) + ":" + Phase(touch.phase));
                last = touch;
            };
        };
        events.OnTouchStart += add("Start");
        events.OnTouchMove += add("Move");
        events.OnTouchStationary += add("Stationary");
        events.OnTouchEnd += add("End");
        events.OnTouchCanceled += add("Canceled");
    }
    // Swapping with an empty list clears the log, so an expectation covers just the frames since
    // the previous Take.
    Lines Take() {
        Lines taken;
        taken.swap(lines);
        return taken;
    }
    Lines lines;
    Touch last;
};

// A stick (event trigger and adapter) and another selectable object beside it.
class UiTouchBehaviourEventsTest : public UiKitTest {
protected:
    // The event trigger is what lets a press select the stick. The log is attached before the
    // first frame, and that frame runs before any finger lands.
    UiTouchBehaviourEventsTest() {
        stickObject = MakeUiObject("Stick", kStick);
        stickObject->AddComponent<engine::EventTrigger>();
        stick = stickObject->AddComponent<UiTouchBehaviourEvents>();
        log.Watch(*stick);
        MakeUiObject("Other", kOther)->AddComponent<engine::EventTrigger>();
        context.Tick();
    }

    // An id of 1000 marks an adapter that holds no finger; the tests use small finger ids, so none
    // of them can be mistaken for it.
    void ExpectFree() const {
        EXPECT_FALSE(stick->touched);
        EXPECT_EQ(stick->id, 1000);
    }

    engine::GameObject* stickObject = nullptr;
    UiTouchBehaviourEvents* stick = nullptr;
    TouchLog log;
};

TEST_F(UiTouchBehaviourEventsTest, StartsFree) { ExpectFree(); }

TEST_F(UiTouchBehaviourEventsTest, FollowsTheClaimedFingerToItsEndOrCancellation) {
    // Both rounds use the same stick, so the second one also proves that the first left it ready
    // for a new claim by the same finger id.
    for (const TouchPhase last : {TouchPhase::Ended, TouchPhase::Canceled}) {
        SCOPED_TRACE(Phase(last));
        In().TouchBegan(3, kStick);
        context.Tick();
        EXPECT_EQ(log.Take(), (Lines{"Start:3:Began"}));
        EXPECT_TRUE(stick->touched);
        EXPECT_EQ(stick->id, 3);

        In().TouchMoved(3, kStick + Vector2(5.0f, -2.0f));
        context.Tick();
        EXPECT_EQ(log.Take(), (Lines{"Move:3:Moved"}));
        EXPECT_EQ(log.last.position, kStick + Vector2(5.0f, -2.0f));
        EXPECT_EQ(log.last.deltaPosition, Vector2(5.0f, -2.0f));
        // Two frames without new input give two lines: a resting finger is reported once per
        // frame, not once per rest.
        context.Tick(2);
        EXPECT_EQ(log.Take(), (Lines{"Stationary:3:Stationary", "Stationary:3:Stationary"}));

        // The finger goes up far away from the stick and still ends the claim, because position
        // plays no part after the start.
        if (last == TouchPhase::Ended)
            In().TouchEnded(3, kNowhere);
        else
            In().TouchCanceled(3, kNowhere);
        context.Tick();
        EXPECT_EQ(log.Take(), (Lines{last == TouchPhase::Ended ? "End:3:Ended" : "Canceled:3:Canceled"}));
        ExpectFree();
        context.Tick();
        EXPECT_EQ(log.Take(), Lines{});
    }
}

TEST_F(UiTouchBehaviourEventsTest, ASecondFingerIsIgnoredUntilTheFirstIsLifted) {
    In().TouchBegan(0, kStick);
    context.Tick();
    In().TouchBegan(1, kStick + Vector2(10.0f, 0.0f));
    context.Tick();
    In().TouchMoved(0, kStick + Vector2(0.0f, 8.0f));
    In().TouchMoved(1, kStick + Vector2(12.0f, 0.0f));
    context.Tick();
    // One line per frame, from finger 0 alone: it starts, rests while finger 1 lands, then moves.
    // Finger 1 lands on the stick and moves there without leaving a trace.
    EXPECT_EQ(log.Take(), (Lines{"Start:0:Began", "Stationary:0:Stationary", "Move:0:Moved"}));

    // The second finger is still down, but its press is long past: it stays unclaimed.
    In().TouchEnded(0, kStick);
    context.Tick();
    In().TouchMoved(1, kStick + Vector2(14.0f, 0.0f));
    context.Tick();
    EXPECT_EQ(log.Take(), (Lines{"End:0:Ended"}));
    ExpectFree();

    // Finger 1 lifts and finger 2 lands within one frame, and the new press is claimed in that
    // same frame.
    In().TouchEnded(1, kStick);
    In().TouchBegan(2, kStick);
    context.Tick();
    EXPECT_EQ(log.Take(), (Lines{"Start:2:Began"}));
    EXPECT_EQ(stick->id, 2);
}

TEST_F(UiTouchBehaviourEventsTest, AFingerThatBeganElsewhereIsNeverClaimed) {
    // One start is over empty space, the other over a different selectable object. Sliding onto
    // the stick and resting there for a frame must not count as a press on it.
    for (const Vector2 start : {kNowhere, kOther}) {
        SCOPED_TRACE(start.x);
        In().TouchBegan(0, start);
        context.Tick();
        In().TouchMoved(0, kStick);
        context.Tick();
        context.Tick();
        In().TouchEnded(0, kStick);
        context.Tick();
        EXPECT_EQ(log.Take(), Lines{});
        ExpectFree();
    }
}

// Two presses in one frame: the later one decides the selection, and only a press that made the
// stick the selected object claims its finger.
TEST_F(UiTouchBehaviourEventsTest, OnlyAPressThatSelectsTheObjectClaimsTheFinger) {
    // Presses are handled in the order they are queued. Here finger 1 comes last and selects the
    // other object, so finger 0 finds the stick unselected although it did press it. In the second
    // half the order is turned round and finger 1 gets the claim, while finger 0 on the other
    // object still gets none.
    In().TouchBegan(0, kStick);
    In().TouchBegan(1, kOther);
    context.Tick();
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject()->name(), "Other");
    EXPECT_EQ(log.Take(), Lines{});
    ExpectFree();
    In().TouchEnded(0, kStick);
    In().TouchEnded(1, kOther);
    context.Tick();

    In().TouchBegan(0, kOther);
    In().TouchBegan(1, kStick);
    context.Tick();
    EXPECT_EQ(log.Take(), (Lines{"Start:1:Began"}));
}

TEST_F(UiTouchBehaviourEventsTest, AnObjectThePressDoesNotSelectClaimsNothing) {
    // An image alone neither takes presses nor selection.
    engine::GameObject* plain = MakeUiObject("Plain", kNowhere);
    TouchLog plainLog;
    plainLog.Watch(*plain->AddComponent<UiTouchBehaviourEvents>());
    context.Tick();
    In().TouchBegan(0, kNowhere);
    context.Tick();
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(plainLog.Take(), Lines{});

    // Both adapters report into one list. They differ in the event trigger, which the stick has
    // and the plain object lacks, and a total of one shows that the complete setup stays silent.
    std::vector<std::string> warnings;
    plain->GetComponent<UiTouchBehaviourEvents>()->CollectWarnings(warnings);
    stick->CollectWarnings(warnings);
    EXPECT_EQ(warnings.size(), 1u);
}

// Deactivation keeps the claim: new presses are ignored until the held finger's id ends.
TEST_F(UiTouchBehaviourEventsTest, AClaimSurvivesDeactivation) {
    In().TouchBegan(4, kStick);
    context.Tick();
    stickObject->SetActive(false);
    // Finger 4 ends while the object is inactive, so no End line is written and the id stays 4.
    // That is why finger 5 is turned away after reactivation.
    In().TouchEnded(4, kStick);
    context.Tick();
    stickObject->SetActive(true);
    In().TouchBegan(5, kStick);
    context.Tick();
    EXPECT_EQ(log.Take(), (Lines{"Start:4:Began"}));
    EXPECT_EQ(stick->id, 4);

    In().TouchEnded(5, kStick);
    // Finger 4 presses again, but the claim on its id is still held, so no second Start is
    // written. Its end is then seen, which frees the adapter, and finger 6 can be claimed.
    In().TouchBegan(4, kStick);
    context.Tick();
    In().TouchEnded(4, kStick);
    context.Tick();
    EXPECT_EQ(log.Take(), (Lines{"End:4:Ended"}));
    In().TouchBegan(6, kStick);
    context.Tick();
    EXPECT_EQ(log.Take(), (Lines{"Start:6:Began"}));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
