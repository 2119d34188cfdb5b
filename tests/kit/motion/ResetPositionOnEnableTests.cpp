/*
 * Checks that ResetPositionOnEnable records an object's position when it is first activated and
 * puts the object back there on later activations.
 */
#include <gtest/gtest.h>

#include "MoverTest.h"
#include "kit/motion/ResetPositionOnEnable.h"

namespace QuorvelGameKit::testing {
namespace {

class ResetPositionOnEnableTest : public MoverTest {};

using engine::Vector3;

// An object built inactive is first activated after it was placed: that place is its start.
TEST_F(ResetPositionOnEnableTest, ReturnsToWhereItFirstWasActivated) {
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->SetActive(false);
    auto* reset = crate->AddComponent<ResetPositionOnEnable>();
    crate->transform()->position(Vector3(1, 2, 3));
    // The object has been moved already, but nothing is recorded until it is activated.
    EXPECT_FALSE(reset->_posDone);
    crate->SetActive(true);
    EXPECT_TRUE(reset->_posDone);
    EXPECT_EQ(reset->_startPos, Vector3(1, 2, 3));
    // Two rounds show that returning once does not use up or replace the recorded start.
    for (const Vector3& pushedTo : {Vector3(9, 9, 9), Vector3(-4, 0, 2)}) {
        crate->transform()->position(pushedTo);
        context.Tick();
        crate->SetActive(false);
        EXPECT_EQ(PositionOf(crate), pushedTo) << "only activation moves it";
        crate->SetActive(true);
        EXPECT_EQ(PositionOf(crate), Vector3(1, 2, 3));
    }
}

}  // namespace
}  // namespace QuorvelGameKit::testing
