#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/EventTriggerType.h"
#include "kit/ui/UiBehaviourEvents.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::EventTriggerType;
using engine::Vector2;
using engine::Vector3;
using Lines = std::vector<std::string>;

constexpr Vector2 kPad{100.0f, 100.0f};
constexpr Vector2 kElsewhere{400.0f, 400.0f};

std::string DragLine(const Vector3& v) {
    return "Drag(" + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + "," +
           std::to_string(static_cast<int>(v.z)) + ")";
}

// A pad with an event trigger and the adapter, whose callbacks are written down in order; the
// adapter has started (its entries are in place).
class UiBehaviourEventsTest : public UiKitTest {
protected:
    UiBehaviourEventsTest() {
        pad = MakeUiObject("Pad", kPad);
        trigger = pad->AddComponent<engine::EventTrigger>();
        events = pad->AddComponent<UiBehaviourEvents>();
        events->PointerDownAction += [this] { lines.push_back("Down"); };
        events->BeginDragAction += [this] { lines.push_back("BeginDrag"); };
        events->DragAction += [this](Vector3 v) { lines.push_back(DragLine(v)); };
        events->EndDragAction += [this] { lines.push_back("EndDrag"); };
        events->PointerUpAction += [this] { lines.push_back("Up"); };
        events->PointerExitAction += [this] { lines.push_back("Exit"); };
        context.Tick();
    }

    Lines Take() {
        Lines taken;
        taken.swap(lines);
        return taken;
    }

    // Presses on the pad in one frame and moves past the drag threshold in the next.
    void BeginDragOnPad() {
        In().MoveMouse(kPad);
        In().PressMouse(0);
        context.Tick();
        In().MoveMouse(kPad + Vector2(15.0f, 0.0f));
        context.Tick();
        Take();
    }

    engine::GameObject* pad = nullptr;
    engine::EventTrigger* trigger = nullptr;
    UiBehaviourEvents* events = nullptr;
    Lines lines;
};

std::vector<EventTriggerType> EntryTypes(const engine::EventTrigger& trigger) {
    std::vector<EventTriggerType> types;
    for (const auto& entry : trigger.triggers) types.push_back(entry.eventID);
    return types;
}

TEST_F(UiBehaviourEventsTest, AppendsItsFiveEntriesOnceAfterTheDesignersOwn) {
    auto* object = MakeUiObject("Designed", kElsewhere);
    auto* designed = object->AddComponent<engine::EventTrigger>();
    designed->AddEntry(EventTriggerType::PointerClick);
    object->AddComponent<UiBehaviourEvents>();
    context.Tick(3);
    const std::vector<EventTriggerType> expected{EventTriggerType::PointerClick, EventTriggerType::PointerDown,
                                                 EventTriggerType::BeginDrag,    EventTriggerType::EndDrag,
                                                 EventTriggerType::PointerUp,    EventTriggerType::PointerExit};
    EXPECT_EQ(EntryTypes(*designed), expected);

    // An object without a trigger gets one, and the adapter hears presses through it.
    auto* bare = MakeUiObject("Bare", kElsewhere + Vector2(200.0f, 0.0f));
    int downs = 0;
    bare->AddComponent<UiBehaviourEvents>()->PointerDownAction += [&downs] { ++downs; };
    context.Tick();
    const auto* added = bare->GetComponent<engine::EventTrigger>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(EntryTypes(*added), (std::vector<EventTriggerType>(expected.begin() + 1, expected.end())));
    In().MoveMouse(kElsewhere + Vector2(200.0f, 0.0f));
    In().PressMouse(0);
    context.Tick();
    EXPECT_EQ(downs, 1);
}

TEST_F(UiBehaviourEventsTest, ADragReportsTheMouseMovementOncePerFrame) {
    In().MoveMouse(kPad);
    In().PressMouse(0);
    context.Tick();
    EXPECT_EQ(Take(), (Lines{"Down"}));

    // The step that follows the drag's beginning in the same frame has nothing to report yet.
    In().MoveMouse(kPad + Vector2(15.0f, 0.0f));
    context.Tick();
    EXPECT_EQ(Take(), (Lines{"BeginDrag", "Drag(0,0,0)"}));
    EXPECT_TRUE(events->_isDragBegin);

    In().MoveMouse(kPad + Vector2(20.0f, 3.0f));
    context.Tick();
    EXPECT_EQ(Take(), (Lines{"Drag(5,3,0)"}));
    context.Tick();  // held still: the step still runs, with zero
    EXPECT_EQ(Take(), (Lines{"Drag(0,0,0)"}));
    // Two moves queued before one frame add up to one step.
    In().MoveMouse(kPad + Vector2(5.0f, 3.0f));
    In().MoveMouse(kPad + Vector2(5.0f, -7.0f));
    context.Tick();
    EXPECT_EQ(Take(), (Lines{"Drag(-15,-10,0)"}));

    In().ReleaseMouse(0);
    context.Tick();
    EXPECT_EQ(Take(), (Lines{"Up", "EndDrag"}));
    context.Tick(2);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_FALSE(events->_isDragBegin);
}

TEST_F(UiBehaviourEventsTest, ADragThatBeginsAndEndsWithinOneFrameMakesNoDragStep) {
    In().MoveMouse(kPad);
    In().PressMouse(0);
    context.Tick();
    Take();
    In().MoveMouse(kPad + Vector2(20.0f, 0.0f));
    In().ReleaseMouse(0);
    context.Tick(2);
    EXPECT_EQ(Take(), (Lines{"BeginDrag", "Up", "EndDrag"}));
}

// The release ends the drag step by itself: here a subscriber switches the trigger off on
// release, so the event system's EndDrag never arrives.
TEST_F(UiBehaviourEventsTest, PointerUpEndsTheDragStepWithoutAnEndDrag) {
    events->PointerUpAction += [this] { trigger->enabled(false); };
    BeginDragOnPad();
    In().ReleaseMouse(0);
    context.Tick();
    EXPECT_EQ(Take(), (Lines{"Up"}));
    In().MoveMouse(kPad + Vector2(40.0f, 0.0f));
    context.Tick(3);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_FALSE(events->_isDragBegin);
}

TEST_F(UiBehaviourEventsTest, LeavingThePadCallsPointerExitAndTheDragGoesOn) {
    BeginDragOnPad();
    In().MoveMouse(kElsewhere);
    context.Tick();
    EXPECT_EQ(Take(), (Lines{"Exit", DragLine(Vector3(kElsewhere.x - kPad.x - 15.0f, kElsewhere.y - kPad.y, 0.0f))}));
    In().ReleaseMouse(0);
    context.Tick();
    EXPECT_EQ(Take(), (Lines{"Up", "EndDrag"}));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
