#include <gtest/gtest.h>

#include "LogicTest.h"
#include "kit/logic/ActiveAllChilds.h"

namespace QuorvelGameKit::testing {
namespace {

// The work joins only before the first frame: the activation at load does not run it, a later
// ticked activation does, and so does a direct call.
TEST_F(LogicTest, ActiveAllChildsRunsAtTickedMomentsAfterItsFirstFrameOnly) {
    auto* switcher = MakeInactive<ActiveAllChilds>("Shelf");
    switcher->_OnEnable = true;
    engine::GameObject* shelf = switcher->gameObject();
    const auto children = AddChildren(*shelf, 3, false);
    shelf->SetActive(true);
    EXPECT_EQ(ActiveFlags(children), "000") << "the first activation comes before the registration";
    context.Tick();
    EXPECT_EQ(ActiveFlags(children), "000");

    shelf->SetActive(false);
    shelf->SetActive(true);
    EXPECT_EQ(ActiveFlags(children), "111");

    for (engine::GameObject* child : children) child->SetActive(false);
    switcher->ActiveChilds();
    EXPECT_EQ(ActiveFlags(children), "111");
}

}  // namespace
}  // namespace QuorvelGameKit::testing
