#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/ui/Button.h"
#include "kit/ui/UiButtonSelectManager.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
using Lines = std::vector<std::string>;

// The default axes ease back to 0 at 3 units a second once their keys are up.
constexpr int kFramesToRest = 30;

// A menu of three buttons side by side, a marker, and the manager on the menu.
class UiButtonSelectManagerTest : public UiKitTest {
protected:
    UiButtonSelectManagerTest() {
        menu = engine::GameObject::Create("Menu");
        menu->transform()->SetParent(canvas->transform(), true);
        // Set up while inactive, as a scene load does: the fields are in place at activation.
        menu->SetActive(false);
        const char* names[] = {"Play", "Options", "Quit"};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* child = MakeUiObject(names[i], Vector2(100.0f + 200.0f * i, 300.0f));
            child->transform()->SetParent(menu->transform(), true);
            const std::string line = std::string(names[i]) + ":Click";
            child->AddComponent<engine::Button>()->onClick.AddListener([this, line] { lines.push_back(line); });
        }
        marker = MakeUiObject("Arrow", Vector2(0.0f, 0.0f));
        manager = menu->AddComponent<UiButtonSelectManager>();
        manager->_Arraw = marker;
        manager->_SubmitEvent.AddListener([this] { lines.push_back("Submit"); });
        manager->_CancelEvent.AddListener([this] { lines.push_back("Cancel"); });
        menu->SetActive(true);
    }

    Vector3 ChildPosition(int index) const {
        return menu->transform()->GetChild(static_cast<std::size_t>(index))->position();
    }
    void ExpectSelected(int index) const {
        EXPECT_EQ(manager->_index, index);
        EXPECT_EQ(marker->transform()->position(), ChildPosition(index));
    }
    // Pushes keys together in one frame and lets them go again until their axes rest.
    void Push(std::initializer_list<const char*> keys, int heldFrames = 1) {
        for (const char* key : keys) In().PressKey(key);
        context.Tick(heldFrames);
        for (const char* key : keys) In().ReleaseKey(key);
        context.Tick(kFramesToRest);
    }
    Lines Take() {
        Lines taken;
        taken.swap(lines);
        return taken;
    }

    engine::GameObject* menu = nullptr;
    engine::GameObject* marker = nullptr;
    UiButtonSelectManager* manager = nullptr;
    Lines lines;
};

TEST_F(UiButtonSelectManagerTest, StartsOnTheFirstChildWithItsDefaults) {
    EXPECT_TRUE(manager->HorizanthalControl);
    EXPECT_TRUE(manager->VerticalControl);
    EXPECT_FALSE(manager->_horizanthalReady || manager->_VerticalReady || manager->_SubmitReady ||
                 manager->_CancelReady);
    ExpectSelected(0);
}

TEST_F(UiButtonSelectManagerTest, TheAxesStepThroughTheChildrenAndWrapBothWays) {
    struct Case {
        int from;
        const char* key;
        int to;
    };
    for (const Case& c : {Case{2, "right", 0}, Case{0, "left", 2}, Case{0, "up", 2}, Case{2, "down", 0},
                          Case{1, "right", 2}, Case{1, "left", 0}, Case{1, "up", 0}, Case{1, "down", 2}}) {
        SCOPED_TRACE(std::to_string(c.from) + " " + c.key);
        manager->_index = c.from;
        context.Tick();
        Push({c.key});
        ExpectSelected(c.to);
    }
}

TEST_F(UiButtonSelectManagerTest, AnAxisStepsOncePerPushAndNeedsARestFirst) {
    // Held from the first frame: every ready flag starts false, so this push does nothing.
    Push({"right"});
    ExpectSelected(0);
    Push({"right"}, 40);
    ExpectSelected(1);
    Push({"right"});
    ExpectSelected(2);

    // Let go but pressed again before the axis is back at 0: still the same push.
    In().PressKey("left");
    context.Tick(10);
    In().ReleaseKey("left");
    context.Tick(2);
    In().PressKey("left");
    context.Tick(10);
    In().ReleaseKey("left");
    context.Tick(kFramesToRest);
    ExpectSelected(1);
}

// The vertical step starts from where the horizontal one left the selection.
TEST_F(UiButtonSelectManagerTest, BothAxesInOneFrameStepHorizontalThenVertical) {
    context.Tick();
    Push({"right", "down"});
    ExpectSelected(2);
    manager->_index = 1;
    Push({"right", "up"});
    ExpectSelected(1);
}

TEST_F(UiButtonSelectManagerTest, SwitchedOffAxesDoNotMoveTheSelection) {
    manager->HorizanthalControl = false;
    context.Tick();
    Push({"right"});
    ExpectSelected(0);
    manager->VerticalControl = false;
    Push({"down"});
    ExpectSelected(0);
}

TEST_F(UiButtonSelectManagerTest, SubmitClicksTheSelectedButtonThenRaisesItsEvent) {
    context.Tick();
    Push({"right"});
    Push({"return"}, 20);
    EXPECT_EQ(Take(), (Lines{"Options:Click", "Submit"}));
    Push({"escape"}, 20);
    Push({"escape"});
    EXPECT_EQ(Take(), (Lines{"Cancel", "Cancel"}));
    ExpectSelected(1);
}

TEST_F(UiButtonSelectManagerTest, ReactivationPutsTheMarkerBackOnTheKeptIndex) {
    manager->_index = 2;
    menu->SetActive(false);
    marker->transform()->position(Vector3(-50.0f, -50.0f, 0.0f));
    menu->SetActive(true);
    ExpectSelected(2);
}

// Not a working menu, but one that must not fail: nothing to select, submit still reported.
TEST_F(UiButtonSelectManagerTest, AMenuWithoutChildrenSelectsNothing) {
    engine::GameObject* empty = MakeUiObject("Empty", Vector2(600.0f, 600.0f));
    auto* lonely = empty->AddComponent<UiButtonSelectManager>();
    lonely->_Arraw = marker;
    int submits = 0;
    lonely->_SubmitEvent.AddListener([&submits] { ++submits; });
    std::vector<std::string> warnings;
    lonely->CollectWarnings(warnings);
    EXPECT_EQ(warnings, (std::vector<std::string>{"has no children to select"}));
    context.Tick();
    Push({"right"});
    Push({"up"});
    Push({"return"});
    EXPECT_EQ(lonely->_index, 0);
    EXPECT_EQ(submits, 1);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
