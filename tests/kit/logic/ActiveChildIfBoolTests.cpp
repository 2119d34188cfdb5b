/*
 * Checks that ActiveChildIfBool copies its flag to one child on each frame, and that it picks the
 * first child when `_child` is unset or destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogicTest.h"
#include "kit/logic/ActiveChildIfBool.h"

namespace QuorvelGameKit::testing {
namespace {

TEST_F(LogicTest, ActiveChildIfBoolFollowsTheFlagWithTheFirstChildWhenNoneIsSet) {
    auto* follower = MakeInactive<ActiveChildIfBool>("Lamp");
    const auto children = AddChildren(*follower->gameObject(), 2, true);
    follower->gameObject()->SetActive(true);
    context.Tick();
    EXPECT_EQ(follower->_child.Get(), children[0]);
    // The flag is still false, so the chosen first child goes off, while the second keeps the
    // active state it was created with.
    EXPECT_EQ(ActiveFlags(children), "01");
    follower->_Value.Constance = true;
    context.Tick();
    EXPECT_EQ(ActiveFlags(children), "11");

    // A destroyed child is replaced by the first child left.
    engine::Object::DestroyImmediate(children[0]);
    follower->_Value.Constance = false;
    context.Tick();
    EXPECT_EQ(follower->_child.Get(), children[1]);
    // Asked of the second child directly, because `children[0]` now points at a destroyed object
    // that ActiveFlags would read.
    EXPECT_FALSE(children[1]->activeSelf());
}

TEST_F(LogicTest, ActiveChildIfBoolWithNothingToSwitchDoesNothingAndSaysSo) {
    auto* follower = engine::GameObject::Create("Alone")->AddComponent<ActiveChildIfBool>();
    // With the flag true and no child, the component must leave its own object alone as well.
    follower->_Value.Constance = true;
    context.Tick(2);
    EXPECT_FALSE(follower->_child);
    EXPECT_TRUE(follower->gameObject()->activeSelf());
    std::vector<std::string> warnings;
    follower->CollectWarnings(warnings);
    EXPECT_THAT(warnings,
                ::testing::ElementsAre("_child is not set and the object has no children: nothing is switched"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
