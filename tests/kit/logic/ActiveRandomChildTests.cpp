/*
 * Checks that ActiveRandomChild picks one child at its first frame and leaves it alone showing.
 * Scripted draws make the choice predictable, and the number left over shows whether a draw was
 * made.
 */
#include <gtest/gtest.h>

#include "LogicTest.h"
#include "engine/core/Random.h"
#include "kit/logic/ActiveRandomChild.h"

namespace QuorvelGameKit::testing {
namespace {

TEST_F(LogicTest, ActiveRandomChildShowsTheDrawnChildAloneBeforeItsFirstFrame) {
    auto* random = MakeInactive<ActiveRandomChild>("Decor");
    const auto children = AddChildren(*random->gameObject(), 4, true);
    random->gameObject()->SetActive(true);
    EXPECT_EQ(ActiveFlags(children), "1111") << "nothing before the first frame";
    // With four children, 0.6 times 4 is 2.4, which gives index 2 and the flags "0010".
    engine::Random::ScriptDraws({0.6f});  // the third of four
    context.Tick();
    EXPECT_EQ(ActiveFlags(children), "0010");
    context.Tick();
    EXPECT_EQ(ActiveFlags(children), "0010") << "once only";
}

TEST_F(LogicTest, ActiveRandomChildWithoutChildrenDoesNothing) {
    engine::GameObject::Create("Empty")->AddComponent<ActiveRandomChild>();
    engine::Random::ScriptDraws({0.6f});
    context.Tick();
    EXPECT_EQ(engine::Random::ScriptedDrawsLeft(), 1u) << "no draw";
    // The unused value must be removed, or the next draw in the process would take it.
    engine::Random::ClearScript();
}

}  // namespace
}  // namespace QuorvelGameKit::testing
