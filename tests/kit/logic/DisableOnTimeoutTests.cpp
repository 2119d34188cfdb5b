/*
 * Runs one component through three activations on 0.1 s frames, checking that it switches its own
 * object off when _Time is up and counts from zero on the next activation.
 */
#include <gtest/gtest.h>

#include "LogicTest.h"
#include "kit/logic/DisableOnTimeout.h"

namespace QuorvelGameKit::testing {
namespace {

TEST_F(LogicTest, DisableOnTimeoutSwitchesItsObjectOffOnceTheTimeIsCountedAndAgainAfterReactivation) {
    auto* timeout = MakeInactive<DisableOnTimeout>();
    timeout->_Time = 0.0f;
    engine::GameObject* object = timeout->gameObject();
    object->SetActive(true);
    context.Tick();
    EXPECT_FALSE(object->activeSelf()) << "_Time 0: off in its first frame";

    timeout->_Time = 0.25f;
    object->SetActive(true);
    context.Tick(3);  // 0.1, 0.2, 0.3 counted
    EXPECT_TRUE(object->activeSelf());
    // The count passed 0.25 in the third frame, yet the object goes off in the fourth: the check
    // comes before the frame's time is added.
    context.Tick();
    EXPECT_FALSE(object->activeSelf());

    object->SetActive(true);
    EXPECT_EQ(timeout->_tang, 0.0f) << "the count starts again";
    context.Tick(3);
    EXPECT_TRUE(object->activeSelf());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
