/*
 * Drives the UI event system with simulated mouse and touch input and checks which events reach
 * which objects, and in what order. A test queues input through In(), then Tick runs a frame that
 * turns it into events; an EventLog gathers them as "Object:Event" lines, and Take hands them over
 * and empties the log. Input queued before one Tick is handled in that single frame, so where the
 * Ticks stand is part of what each test checks. TwoTargets and Stack build the scenes that several
 * tests share, while others wire up Buttons or panels themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestContext.h"
#include "UiTestScene.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// A and B are 200 pixels apart and 50 wide, so a pointer can leave one without touching the other.
// kNowhere lies outside both.
constexpr Vector2 kA{100.0f, 100.0f};
constexpr Vector2 kB{300.0f, 100.0f};
constexpr Vector2 kNowhere{600.0f, 600.0f};

// Looked up again on each call, because tests build a new TestContext, often one per loop pass,
// and a kept reference would belong to an earlier world.
InputSystem& In() { return World::Current().GetOrAddSystem<InputSystem>(); }

// One canvas with two watched images, A and B, 50 pixels square.
struct TwoTargets {
    // The members are initialised before this body runs, so `context` already exists when the
    // canvas and images are created.
    TwoTargets() {
        canvas = MakeCanvas();
        a = AddImage(*canvas, "A", kA)->gameObject();
        b = AddImage(*canvas, "B", kB)->gameObject();
        log.Watch(*a);
        log.Watch(*b);
    }
    // Declared first, so it is built before the other members and destroyed after them, the log
    // included.
    TestContext context;
    Canvas* canvas = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    EventLog log;
};

TEST(EventSystemTest, AMousePressAndReleaseOverTheObjectClicks) {
    for (const bool sameFrame : {false, true}) {
        SCOPED_TRACE(sameFrame ? "in one frame" : "over two frames");
        TwoTargets ui;
        In().MoveMouse(kA);
        In().PressMouse(0);
        if (!sameFrame) {
            ui.context.Tick();
            // Selection comes between entering and pressing: A is already selected when its
            // PointerDown arrives.
            EXPECT_EQ(ui.log.Take(),
                      (Lines{"A:PointerEnter", "A:Select", "A:PointerDown", "A:InitializePotentialDrag"}));
            EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), ui.a);
        }
        // In the one-frame case the press is still waiting here, so the next Tick handles both
        // press and release and has to send the whole sequence.
        In().ReleaseMouse(0);
        ui.context.Tick();
        // No PointerExit follows, because the mouse still rests on A after the release.
        Lines expected{"A:PointerUp", "A:PointerClick"};
        if (sameFrame)
            expected = {"A:PointerEnter", "A:Select",      "A:PointerDown", "A:InitializePotentialDrag",
                        "A:PointerUp",    "A:PointerClick"};
        EXPECT_EQ(ui.log.Take(), expected);
        EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), ui.a);
    }
}

TEST(EventSystemTest, TheDragThresholdDecidesBetweenClickAndDrag) {
    struct Case {
        int threshold;
        float move;
        bool drags;
    };
    // Reaching the threshold is enough: a move of 10 against 10 drags, and 5 against 10 does not.
    // With threshold 0 an unmoved pointer must still click, so the distance test alone cannot
    // decide.
    for (const Case& c : {Case{10, 5.0f, false}, Case{10, 10.0f, true}, Case{3, 5.0f, true}, Case{0, 0.0f, false}}) {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + ", move " + std::to_string(c.move));
        TwoTargets ui;
        EventSystem::current()->pixelDragThreshold = c.threshold;
        In().MoveMouse(kA);
        In().PressMouse(0);
        ui.context.Tick();
        // Drops the enter, select and press lines, so the comparison below covers what follows the
        // press.
        ui.log.Take();
        // The largest move is 10 pixels and A reaches 25 from its centre, so the pointer stays on
        // A and no exit event joins the expected lines.
        In().MoveMouse(kA + Vector2(c.move, 0.0f));
        ui.context.Tick();
        In().ReleaseMouse(0);
        ui.context.Tick();
        // A gets the Drop of its own drag because the pointer is still over it. A drag replaces
        // the click but not the PointerUp.
        const Lines drag{"A:BeginDrag", "A:Drag", "A:PointerUp", "A:Drop", "A:EndDrag"};
        const Lines click{"A:PointerUp", "A:PointerClick"};
        EXPECT_EQ(ui.log.Take(), c.drags ? drag : click);
    }
}

TEST(EventSystemTest, ADragCanBeginAndEndWithinOneFrame) {
    TwoTargets ui;
    In().MoveMouse(kA);
    In().PressMouse(0);
    ui.context.Tick();
    ui.log.Take();
    // The 20 pixel move passes the default threshold of 10, and the release is queued before the
    // frame runs. The move must be handled first, or this would end as a click.
    In().MoveMouse(kA + Vector2(20.0f, 0.0f));
    In().ReleaseMouse(0);
    ui.context.Tick();
    EXPECT_EQ(ui.log.Take(), (Lines{"A:BeginDrag", "A:Drag", "A:PointerUp", "A:Drop", "A:EndDrag"}));
}

TEST(EventSystemTest, ReleasingDuringADragEndsItWithoutAClick) {
    TwoTargets ui;
    In().MoveMouse(kA);
    In().PressMouse(0);
    ui.context.Tick();
    ui.log.Take();
    // 15 pixels is beyond the default threshold of 10 and still inside A, which reaches 25 from
    // its centre.
    In().MoveMouse(kA + Vector2(0.0f, 15.0f));
    ui.context.Tick();
    EXPECT_EQ(ui.log.Take(), (Lines{"A:BeginDrag", "A:Drag"}));
    // The flag belongs to the pointer's own data, which can be looked up by id between frames.
    EXPECT_TRUE(EventSystem::current()->GetPointer(PointerEventData::kMousePointerId)->dragging);
    ui.context.Tick();  // held still: no drag event
    In().MoveMouse(kA + Vector2(0.0f, 18.0f));
    ui.context.Tick();
    // One Drag line for two frames: the still frame adds nothing, and the 3 pixel move counts
    // although it is below the threshold, which matters for starting a drag and not for continuing
    // it.
    EXPECT_EQ(ui.log.Take(), (Lines{"A:Drag"}));
    // Released over B: the drop goes there, the rest to A.
    In().MoveMouse(kB);
    In().ReleaseMouse(0);
    ui.context.Tick();
    // Hover changes come first, then the last Drag, then the release. PointerUp and EndDrag stay
    // with A, where the press began, while Drop goes to the object under the pointer.
    EXPECT_EQ(ui.log.Take(),
              (Lines{"A:PointerExit", "B:PointerEnter", "A:Drag", "A:PointerUp", "B:Drop", "A:EndDrag"}));
    EXPECT_FALSE(EventSystem::current()->GetPointer(PointerEventData::kMousePointerId)->dragging);
}

TEST(EventSystemTest, AClickNeedsTheReleaseOverThePressedObject) {
    // Buttons take no drags, so moving away and back is not a drag.
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // mouse positions after the press on A, the last one the release
        int clicksOnA;
    };
    // What counts is where the pointer is at the release, not where it went: the path over B and
    // back to A still gives one click.
    for (const Case& c : {Case{"released on A", {kA}, 1}, Case{"released on B", {kB}, 0},
                          Case{"off to B and back to A", {kB, kA}, 1}, Case{"released on nothing", {kNowhere}, 0}}) {
        SCOPED_TRACE(c.name);
        TestContext context;
        Canvas* canvas = MakeCanvas();
        int clicksA = 0, clicksB = 0;
        // The listeners hold references to the two counters, which are declared inside the loop
        // and so start from 0 in each case.
        AddImage(*canvas, "A", kA)->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicksA; });
        AddImage(*canvas, "B", kB)->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicksB; });
        In().MoveMouse(kA);
        In().PressMouse(0);
        context.Tick();
        for (Vector2 position : c.path) {
            // Each position gets a frame of its own, so the pointer really enters and leaves the
            // objects instead of jumping to the last position.
            In().MoveMouse(position);
            context.Tick();
        }
        In().ReleaseMouse(0);
        context.Tick();
        EXPECT_EQ(clicksA, c.clicksOnA);
        // B gets no click even when the button is released over it, as the press was not on B.
        EXPECT_EQ(clicksB, 0);
    }
}

TEST(EventSystemTest, APressBesideTheObjectClearsTheSelectionAndNeverPressesIt) {
    TwoTargets ui;
    EventSystem* events = EventSystem::current();
    // Selecting from code sends A:Select at once, without a Tick; the Take below removes that
    // line.
    events->SetSelectedGameObject(ui.a);
    ui.log.Take();
    In().MoveMouse(kNowhere);
    In().PressMouse(0);
    ui.context.Tick();
    // The press hits nothing, yet it still clears the selection, and the old selection is told.
    EXPECT_EQ(ui.log.Take(), (Lines{"A:Deselect"}));
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    // Sliding onto A with the button held and releasing there is no press, release or click of A.
    In().MoveMouse(kA);
    ui.context.Tick();
    In().ReleaseMouse(0);
    ui.context.Tick();
    // Entering A does not depend on where the press was, so it is the one event A gets. No
    // PointerUp comes, since no object holds this press.
    EXPECT_EQ(ui.log.Take(), (Lines{"A:PointerEnter"}));
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

// Back, its child, a later sibling Front and, on a canvas drawn later, Overlay: all over kA.
struct Stack {
    Stack() {
        overlayCanvas = MakeCanvas("OverlayCanvas", 1);  // enabled first, drawn last
        canvas = MakeCanvas("Canvas", 0);
        // All four images are centred on kA and shrink from 100 to 20 pixels, so each one covers
        // the point and the order alone decides which is hit.
        back = AddImage(*canvas, "Back", kA, 100.0f);
        backChild = AddImage(*back, "BackChild", kA, 60.0f);
        front = AddImage(*canvas, "Front", kA, 40.0f);
        overlay = AddImage(*overlayCanvas, "Overlay", kA, 20.0f);
        for (Image* image : {back, backChild, front, overlay}) log.Watch(*image->gameObject());
    }
    // The object that took a press at kA.
    std::string Pressed() {
        // Press and release share one frame, so no button is left held when this returns.
        In().MoveMouse(kA);
        In().PressMouse(0);
        In().ReleaseMouse(0);
        context.Tick();
        // The press goes to a single object, so the first matching line settles it:
        // "Front:PointerDown" gives "Front".
        for (const std::string& line : log.Take())
            if (line.ends_with(":PointerDown")) return line.substr(0, line.find(':'));
        return "nothing";
    }
    TestContext context;
    Canvas* overlayCanvas = nullptr;
    Canvas* canvas = nullptr;
    Image *back = nullptr, *backChild = nullptr, *front = nullptr, *overlay = nullptr;
    EventLog log;
};

TEST(EventSystemTest, HitsGoFrontToBackInTheReverseOfDrawOrder) {
    Stack ui;
    std::vector<UiDrawItem> items;
    // Collected without a Tick, so the list shows the scene just as the constructor left it.
    ui.context.world().GetOrAddSystem<UiSystem>().CollectDrawItems(items);
    Lines drawn;
    for (const UiDrawItem& item : items) drawn.push_back(item.graphic->name());
    // A parent is drawn before its child, a sibling before later siblings, and a canvas with lower
    // sorting before one with higher. The hit cases below expect this list read from its end.
    EXPECT_EQ(drawn, (Lines{"Back", "BackChild", "Front", "Overlay"}));

    struct Case {
        const char* name;
        std::function<void(Stack&)> change;
        const char* pressed;
    };
    // Each change takes away whatever would win, so `pressed` names the next object in line. The
    // changes run on a fresh Stack and do not add up.
    const std::vector<Case> cases{
        {"all there", [](Stack&) {}, "Overlay"},
        {"overlay not a raycast target", [](Stack& s) { s.overlay->raycastTarget = false; }, "Front"},
        {"overlay image disabled", [](Stack& s) { s.overlay->enabled(false); }, "Front"},
        {"overlay object inactive", [](Stack& s) { s.overlay->gameObject()->SetActive(false); }, "Front"},
        {"overlay canvas disabled", [](Stack& s) { s.overlayCanvas->enabled(false); }, "Front"},
        {"overlay canvas sorted below",
         [](Stack& s) {
             // At -1 the overlay's canvas falls below the other one at 0. With Front inactive as
             // well, BackChild wins, which shows that Overlay is under the whole canvas and not
             // merely under Front.
             s.overlayCanvas->sortingOrder = -1;
             s.front->gameObject()->SetActive(false);
         },
         "BackChild"},
        {"equal sorting: the canvas enabled later is on top",
         [](Stack& s) {
             // With both canvases at 0 the order of enabling breaks the tie. Switching `canvas`
             // off and on makes it the later one, so Front covers Overlay.
             s.overlayCanvas->sortingOrder = 0;
             s.canvas->enabled(false);
             s.canvas->enabled(true);
         },
         "Front"},
        {"front disabled, then a later sibling's child over an earlier one",
         [](Stack& s) {
             // With Overlay and Front out of the way, the child is hit before its parent Back.
             s.overlay->raycastTarget = false;
             s.front->enabled(false);
         },
         "BackChild"},
        {"a disabled canvas inside hides its subtree",
         [](Stack& s) {
             // The disabled canvas sits on BackChild itself, so that image drops out although it
             // is enabled, and the press reaches Back.
             s.overlay->raycastTarget = false;
             s.front->raycastTarget = false;
             s.backChild->gameObject()->AddComponent<Canvas>()->enabled(false);
         },
         "Back"},
        {"a graphic on no canvas is not hit",
         [](Stack& s) {
             // Front loses its parent and with it its canvas. The overlay canvas is off too, so
             // BackChild is the first one left to hit.
             s.overlayCanvas->enabled(false);
             s.front->transform()->SetParent(nullptr, true);
         },
         "BackChild"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built while `ui` is still alive, so Pressed relies on the newest context being the
        // current world.
        Stack fresh;
        c.change(fresh);
        EXPECT_EQ(fresh.Pressed(), c.pressed);
    }
}

// Reads the event system from inside the frame loop.
class SelectionWatcher : public Behaviour {
public:
    void Start() override { Record(startSaw); }
    void Update() override { Record(updateSaw); }
    // Set by the test before the frame in which it is read, so that the watcher asks about the
    // same finger that touches.
    int32_t fingerId = 0;
    struct Seen {
        GameObject* selected = nullptr;
        bool mouseOver = false;
        bool fingerOver = false;
    };
    Seen startSaw, updateSaw;

private:
    void Record(Seen& seen) {
        // Needs a live event system, so the watcher belongs in a world that has a canvas or an
        // event system of its own.
        EventSystem* events = EventSystem::current();
        seen = {events->currentSelectedGameObject(), events->IsPointerOverGameObject(),
                events->IsPointerOverGameObject(fingerId)};
    }
};

TEST(EventSystemTest, APressIsHandledBeforeStartAndUpdateOfTheSameFrame) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        TestContext context;
        // The UI comes first: the world's input system is made with it, ahead of it.
        ASSERT_EQ(context.world().GetSystem<InputSystem>(), nullptr);
        // Created before both watchers, so the order of creation favours the UI and the press can
        // be handled ahead of their callbacks.
        Canvas* canvas = MakeCanvas();
        GameObject* a = AddImage(*canvas, "A", kA)->gameObject();
        a->AddComponent<EventTrigger>();
        auto* early = GameObject::Create("Early")->AddComponent<SelectionWatcher>();
        context.Tick();  // `early` has started
        auto* late = GameObject::Create("Late")->AddComponent<SelectionWatcher>();
        // `late` has not started yet, so its id is in place before the next Tick calls its Start.
        early->fingerId = late->fingerId = 3;
        if (touch) {
            In().TouchBegan(3, kA);
        } else {
            In().MoveMouse(kA);
            In().PressMouse(0);
        }
        context.Tick();
        // early->startSaw is left out because that Start ran in the first frame, before there was
        // a press.
        for (const SelectionWatcher::Seen& seen : {early->updateSaw, late->startSaw, late->updateSaw}) {
            EXPECT_EQ(seen.selected, a);
            // The call without an id asks about the mouse alone. In the touch case the mouse has
            // not moved onto A, and in the mouse case finger 3 does not exist, so exactly one of
            // the two answers is true.
            EXPECT_EQ(seen.mouseOver, !touch);
            EXPECT_EQ(seen.fingerOver, touch);
        }
    }
}

TEST(EventSystemTest, TwoFingersPressTwoObjectsAndLeaveOneByOne) {
    TwoTargets ui;
    EventSystem* events = EventSystem::current();
    // Both touches begin in one frame and are handled in the order they were queued: all of A's
    // events, then all of B's.
    In().TouchBegan(0, kA);
    In().TouchBegan(1, kB);
    ui.context.Tick();
    // Read straight from `lines` instead of through Take, because pointerIds has to be compared
    // for the same events before the log is emptied.
    EXPECT_EQ(ui.log.lines,
              (Lines{"A:PointerEnter", "A:Select", "A:PointerDown", "A:InitializePotentialDrag", "B:PointerEnter",
                     "A:Deselect", "B:Select", "B:PointerDown", "B:InitializePotentialDrag"}));
    // One id per line above. The sixth is 1 although it belongs to A:Deselect: finger 1 caused
    // that change by pressing B.
    EXPECT_EQ(ui.log.pointerIds, (std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1, 1, 1}));
    ui.log.Take();
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_TRUE(events->IsPointerOverGameObject(1));
    EXPECT_FALSE(events->IsPointerOverGameObject(7));
    EXPECT_FALSE(events->IsPointerOverGameObject());  // the mouse rests at (0, 0), over nothing
    // There is one selection for all pointers, so the later press wins even though finger 0 still
    // holds A.
    EXPECT_EQ(events->currentSelectedGameObject(), ui.b);

    // Lifting finger 0 clicks A and leaves it; finger 1 holds B.
    In().TouchEnded(0, kA);
    ui.context.Tick();
    // Unlike the mouse, a lifted finger has no position any more, so PointerExit follows the
    // click. A is clicked although B has taken the selection since.
    EXPECT_EQ(ui.log.Take(), (Lines{"A:PointerUp", "A:PointerClick", "A:PointerExit"}));
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    EXPECT_TRUE(events->IsPointerOverGameObject(1));

    // A cancelled touch is released without a click.
    In().TouchCanceled(1, kB);
    ui.context.Tick();
    EXPECT_EQ(ui.log.Take(), (Lines{"B:PointerUp", "B:PointerExit"}));
    EXPECT_FALSE(events->IsPointerOverGameObject(1));
    ui.context.Tick();
    // The cancelled finger is gone, so another frame has nothing left to send.
    EXPECT_EQ(ui.log.Take(), Lines{});
}

TEST(EventSystemTest, AButtonClicksOnlyWhileInteractableAndEnabled) {
    struct Case {
        const char* name;
        bool interactable;
        bool enabled;
        int clicks;
        bool selected;
    };
    // A button that is off or not interactable is not selected either. The press still clears the
    // old selection, so these cases end with none, not with `before`.
    for (const Case& c : {Case{"interactable", true, true, 1, true}, Case{"not interactable", false, true, 0, false},
                          Case{"disabled", true, false, 0, false}}) {
        SCOPED_TRACE(c.name);
        TestContext context;
        Canvas* canvas = MakeCanvas();
        Image* ok = AddImage(*canvas, "Ok", kA, 80.0f);
        // The label covers the button's middle; presses on it go up to the button.
        AddImage(*ok, "Label", kA, 40.0f);
        auto* button = ok->gameObject()->AddComponent<Button>();
        button->interactable = c.interactable;
        button->enabled(c.enabled);
        int clicks = 0;
        button->onClick.AddListener([&clicks] { ++clicks; });
        GameObject* before = AddImage(*canvas, "Before", kB)->gameObject();
        before->AddComponent<EventTrigger>();
        // Gives the press a selection to replace or clear; without it the null expected below
        // would also hold if the press did nothing.
        EventSystem::current()->SetSelectedGameObject(before);

        In().MoveMouse(kA);
        In().PressMouse(0);
        In().ReleaseMouse(0);
        context.Tick();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), c.selected ? ok->gameObject() : nullptr);
        // The button keeps its own view of being selected, which must agree with the event
        // system's.
        EXPECT_EQ(button->hasSelection(), c.selected);
    }
}

TEST(EventSystemTest, DraggingAButtonInsideADraggablePanelEndsTheButtonsPress) {
    TestContext context;
    Canvas* canvas = MakeCanvas();
    Image* panel = AddImage(*canvas, "Panel", kA, 200.0f);
    EventLog log;
    log.Watch(*panel->gameObject());
    // The button takes the press but no drags, so a drag that starts on it goes up to the panel.
    // Press and drag then belong to different objects.
    auto* button = AddImage(*panel, "Ok", kA)->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    In().MoveMouse(kA);
    In().PressMouse(0);
    context.Tick();
    EXPECT_TRUE(button->isPointerDown());
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), button->gameObject());
    log.Take();
    In().MoveMouse(kA + Vector2(15.0f, 0.0f));
    context.Tick();
    // Starting the panel's drag ends the button's press at once, while the mouse button is still
    // held.
    EXPECT_FALSE(button->isPointerDown());
    EXPECT_EQ(log.Take(), (Lines{"Panel:BeginDrag", "Panel:Drag"}));
    In().ReleaseMouse(0);
    context.Tick();
    // No PointerUp is among these lines, as the press was the button's and ended when the drag
    // began.
    EXPECT_EQ(log.Take(), (Lines{"Panel:Drop", "Panel:EndDrag"}));
    EXPECT_EQ(clicks, 0);
}

TEST(EventSystemTest, SelectionChangesSendDeselectThenSelectAndRefuseNestedChanges) {
    TwoTargets ui;
    EventSystem* events = EventSystem::current();
    int updates = 0;
    // The images are already watched, so the new entries join the EventTrigger that B has.
    ui.b->GetComponent<EventTrigger>()
        ->AddEntry(EventTriggerType::UpdateSelected)
        .callback.AddListener([&updates](const PointerEventData&) { ++updates; });
    // B's Select tries to move the selection on at once.
    ui.b->GetComponent<EventTrigger>()
        ->AddEntry(EventTriggerType::Select)
        .callback.AddListener([&](const PointerEventData&) { events->SetSelectedGameObject(ui.a); });
    events->SetSelectedGameObject(ui.a);
    // Selecting the current object again sends nothing, which is why A:Select is expected once.
    events->SetSelectedGameObject(ui.a);
    // B's listener asks for A while B's Select is being sent. That request is refused and logged,
    // so the selection stays on B.
    events->SetSelectedGameObject(ui.b);
    EXPECT_EQ(ui.log.Take(), (Lines{"A:Select", "A:Deselect", "B:Select"}));
    EXPECT_EQ(events->currentSelectedGameObject(), ui.b);
    EXPECT_TRUE(ui.context.log().Contains("cannot change while Select or Deselect is being sent"));
    ui.context.Tick(3);
    // UpdateSelected is sent once per frame to the selected object, so three frames give 3.
    EXPECT_EQ(updates, 3);
    // The selection must drop the destroyed object straight away; no Tick runs before the check.
    Object::DestroyImmediate(ui.b);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST(EventSystemTest, DisablingTheEventSystemReleasesItsPointers) {
    TwoTargets ui;
    In().MoveMouse(kA);
    In().PressMouse(0);
    ui.context.Tick();
    // 20 pixels starts a drag and stays within A, so the pointer is hovering, pressing and
    // dragging when the system is switched off.
    In().MoveMouse(kA + Vector2(20.0f, 0.0f));
    ui.context.Tick();
    ui.log.Take();
    EventSystem* events = EventSystem::current();
    events->enabled(false);
    // Sent during the call itself, without a Tick. The drag ends with neither a Drop nor a click.
    EXPECT_EQ(ui.log.Take(), (Lines{"A:PointerUp", "A:EndDrag", "A:PointerExit"}));
    EXPECT_EQ(EventSystem::current(), nullptr);  // one exists, but it is off
    // The button goes up while the system is off, so nothing is held when it comes back.
    In().ReleaseMouse(0);
    ui.context.Tick(2);
    EXPECT_EQ(ui.log.Take(), Lines{});
    events->enabled(true);
    ui.context.Tick();
    // The pointer starts afresh: the mouse still lies over A, which gives an enter and no press.
    EXPECT_EQ(ui.log.Take(), (Lines{"A:PointerEnter"}));
}

TEST(EventSystemTest, AWorldWithACanvasGetsAnEventSystemAndUsesItsOwnWhenThereIsOne) {
    {
        // Each half has its own scope, so the first world is gone before the second is made.
        TestContext context;
        MakeCanvas();
        context.Tick();
        GameObject* made = GameObject::Find("EventSystem");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(EventSystem::current(), made->GetComponent<EventSystem>());
        // This default is what the 15 and 20 pixel drags in the other tests rely on.
        EXPECT_EQ(EventSystem::current()->pixelDragThreshold, 10);
    }
    {
        TestContext context;
        // Put on an object with another name, so finding no "EventSystem" below shows that no
        // second one was made.
        auto* own = GameObject::Create("Input")->AddComponent<EventSystem>();
        MakeCanvas();
        context.Tick();
        EXPECT_EQ(EventSystem::current(), own);
        EXPECT_EQ(GameObject::Find("EventSystem"), nullptr);
    }
}

TEST(EventSystemTest, ListenersMayDestroyWhatTheyAreToldAbout) {
    TwoTargets ui;
    // A's click destroys A at once; B's press destroys the event system's object at once.
    ui.a->GetComponent<EventTrigger>()
        ->AddEntry(EventTriggerType::PointerClick)
        .callback.AddListener([&ui](const PointerEventData&) { Object::DestroyImmediate(ui.a); });
    ui.b->GetComponent<EventTrigger>()
        ->AddEntry(EventTriggerType::PointerDown)
        .callback.AddListener(
            [](const PointerEventData&) { Object::DestroyImmediate(EventSystem::current()->gameObject()); });
    // Taken while A is alive. After the destruction ui.a no longer points to a live object,
    // whereas the Ref can still be asked.
    const Ref<GameObject> a(ui.a);
    In().MoveMouse(kA);
    In().PressMouse(0);
    In().ReleaseMouse(0);
    // Queued with the mouse input, so both objects are destroyed within one frame, the mouse's
    // events coming first.
    In().TouchBegan(0, kB);
    ui.context.Tick();
    EXPECT_FALSE(a.IsLive());
    // A gets no exit and no Deselect, since it is gone by then. B's press breaks off after
    // PointerDown: no InitializePotentialDrag follows.
    EXPECT_EQ(ui.log.Take(), (Lines{"A:PointerEnter", "A:Select", "A:PointerDown", "A:InitializePotentialDrag",
                                    "A:PointerUp", "A:PointerClick", "B:PointerEnter", "B:Select", "B:PointerDown",
                                    // the event system going off releases its pointers
                                    "B:PointerUp", "B:PointerExit"}));
    // The next frame makes a new event system, to which finger 0 is new: it only passes over B.
    In().TouchEnded(0, kB);
    ui.context.Tick();
    ASSERT_NE(EventSystem::current(), nullptr);
    // The new system did not see the touch begin, so its end brings no PointerUp and no click.
    EXPECT_EQ(ui.log.Take(), (Lines{"B:PointerEnter", "B:PointerExit"}));
}

}  // namespace
}  // namespace engine::testing
