/*
 * Records the state of a blinking target after each frame and checks the settings under which
 * Blink can't work. The target is an object of its own, so the component goes on running while the
 * target is off.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "LogicTest.h"
#include "kit/logic/Blink.h"

namespace QuorvelGameKit::testing {
namespace {

// 0.5 s at 0.1 s a frame: five frames add time, the sixth toggles without adding any.
TEST_F(LogicTest, BlinkTogglesItsObjectEveryIntervalPlusOneFrame) {
    auto* blink = engine::GameObject::Create("Blinker")->AddComponent<Blink>();
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    blink->_BlinkInterval.FloatValue = 0.5f;
    blink->_Object.Constance = engine::Ref<engine::GameObject>(marker);
    std::string flags;
    for (int i = 0; i < 14; ++i) {
        context.Tick();
        flags += marker->activeSelf() ? '1' : '0';
    }
    // Frames 1 to 5 add up to 0.5 s and frame 6 switches the marker off. Six frames later, in
    // frame 12, it comes back on, which leaves three ones at the end.
    EXPECT_EQ(flags,
              "11111"
              "000000"
              "111");
}

TEST_F(LogicTest, BlinkOnItsOwnObjectIsWarnedAndWithoutAnObjectTogglesNothing) {
    auto* self = engine::GameObject::Create("Self")->AddComponent<Blink>();
    self->_Object.Constance = engine::Ref<engine::GameObject>(self->gameObject());
    auto* none = engine::GameObject::Create("None")->AddComponent<Blink>();
    // Runs a few frames so that the component without an object is updated as well, not merely
    // asked for its warnings.
    context.Tick(3);
    std::vector<std::string> warnings;
    self->CollectWarnings(warnings);
    none->CollectWarnings(warnings);
    EXPECT_THAT(warnings,
                ::testing::ElementsAre("_Object is the blinking object itself: once switched off it never comes back",
                                       "_Object names no scene object"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
