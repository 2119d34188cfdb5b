/*
 * Checks the two components that show one object by index, one among its children and the other
 * from a list. AddIndex changes the index at once, but the objects follow at the next frame, so
 * the tests tick between a change and its check. An index outside the range shows nothing, and it
 * can be moved back in. Settings that can't work switch nothing and are reported by
 * CollectWarnings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "LogicTest.h"
#include "engine/core/DataAsset.h"
#include "kit/logic/ActiveSelectedChild.h"
#include "kit/logic/ActiveSelectedChildFromList.h"
#include "kit/variables/IntVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(LogicTest, ActiveSelectedChildShowsTheChildAtIndexAndNoneOutsideTheChildren) {
    auto* selected = MakeInactive<ActiveSelectedChild>("Menu");
    selected->Index.Constance = 2;
    const auto children = AddChildren(*selected->gameObject(), 4, true);
    selected->gameObject()->SetActive(true);
    EXPECT_EQ(ActiveFlags(children), "0010") << "at the activation";

    selected->AddIndex(5);
    EXPECT_EQ(selected->Index.Value(), 7);
    context.Tick();
    EXPECT_EQ(ActiveFlags(children), "0000");
    // From 7 this leads to -1, so the step of 1 below lands on index 0 and shows the first child
    // again.
    selected->AddIndex(-8);
    context.Tick();
    EXPECT_EQ(ActiveFlags(children), "0000") << "-1";
    selected->AddIndex(1);
    context.Tick();
    EXPECT_EQ(ActiveFlags(children), "1000");
    // After each applied change this field holds the index last applied, here 0.
    EXPECT_EQ(selected->_deltaIndx, 0.0f);

    // Sums beyond the int range stop at its ends.
    selected->Index.Constance = std::numeric_limits<int32_t>::max();
    selected->AddIndex(1);
    EXPECT_EQ(selected->Index.Value(), std::numeric_limits<int32_t>::max());
    selected->Index.Constance = std::numeric_limits<int32_t>::min();
    selected->AddIndex(-3);
    EXPECT_EQ(selected->Index.Value(), std::numeric_limits<int32_t>::min());
    // The index is now at the lowest int, and applying it must still switch everything off rather
    // than reach outside the children.
    context.Tick();
    EXPECT_EQ(ActiveFlags(children), "0000");
}

// The index applied last is only checked for changes: a child switched by hand stays so until
// the index moves, and an activation applies the index again.
TEST_F(LogicTest, ActiveSelectedChildAppliesTheIndexOnChangesAndActivationsOnly) {
    auto* selected = MakeInactive<ActiveSelectedChild>("Menu");
    auto* shared = engine::DataAsset::CreateInstance<IntVariable>();
    // The index is now read from the shared variable, so the test can change it from outside
    // without calling AddIndex.
    selected->Index.IsConstant = false;
    selected->Index.Variable = engine::Ref<IntVariable>(shared);
    const auto children = AddChildren(*selected->gameObject(), 3, false);
    selected->gameObject()->SetActive(true);
    EXPECT_EQ(ActiveFlags(children), "100");
    // The index stays 0 in the next frame, so nothing is applied and this child stays on beside
    // the first.
    children[2]->SetActive(true);
    context.Tick();
    EXPECT_EQ(ActiveFlags(children), "101") << "index 0 is what _deltaIndx holds at first";
    // The move from 0 to 1 sets all children again, which also switches off the third one that was
    // turned on by hand.
    shared->Value = 1;
    context.Tick();
    EXPECT_EQ(ActiveFlags(children), "010");
}

TEST_F(LogicTest, ActiveSelectedChildFromListShowsTheEntryAtIndexAndPassesOverDeadEntries) {
    auto* selected = MakeInactive<ActiveSelectedChildFromList>("Pages");
    std::vector<engine::GameObject*> pages;
    for (const char* name : {"A", "B", "C"}) {
        pages.push_back(engine::GameObject::Create(name));
        selected->_List.emplace_back(pages.back());
    }
    selected->Index.Constance = 1;
    selected->gameObject()->SetActive(true);
    EXPECT_EQ(ActiveFlags(pages), "010");

    engine::Object::DestroyImmediate(pages[0]);
    // Removed from the test's own vector so that ActiveFlags doesn't read a destroyed object. The
    // component's `_List` keeps its dead entry, so index 2 still means C and the flags of B and C
    // read "01".
    pages.erase(pages.begin());
    selected->AddIndex(1);
    context.Tick();
    EXPECT_EQ(ActiveFlags(pages), "01");
    // From 2 this leads to 12, beyond the three entries, so both remaining pages go off.
    selected->AddIndex(10);
    context.Tick();
    EXPECT_EQ(ActiveFlags(pages), "00");

    std::vector<std::string> warnings;
    selected->CollectWarnings(warnings);
    EXPECT_THAT(warnings, ElementsAre("_List[0] names no scene object"));
}

TEST_F(LogicTest, SelectedChildSettingsThatCannotWorkSwitchNothingAndAreWarned) {
    auto* list = MakeInactive<ActiveSelectedChildFromList>();
    auto* children = MakeInactive<ActiveSelectedChild>();
    const auto kept = AddChildren(*children->gameObject(), 2, true);
    // The index now reads a variable, but none is assigned, so neither the activation nor AddIndex
    // has a value to work with.
    children->Index.IsConstant = false;
    list->gameObject()->SetActive(true);
    children->gameObject()->SetActive(true);
    children->AddIndex(1);
    context.Tick(2);
    // Both children were created active and stay so: an index that can't be read is not treated as
    // one outside the range, which would hide them.
    EXPECT_EQ(ActiveFlags(kept), "11");

    std::vector<std::string> warnings;
    // Both components append to the same vector, so the order of these calls is the order of the
    // expected texts.
    list->CollectWarnings(warnings);
    children->CollectWarnings(warnings);
    EXPECT_THAT(warnings,
                ElementsAre("_List is empty: nothing is shown", "Index reads an IntVariable that is not set"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
