#include <gtest/gtest.h>

#include "FeedbackTest.h"
#include "engine/math/Quaternion.h"
#include "kit/combat/KnockBack.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

class KnockBackTest : public FeedbackTest {};

// 0.5 s at 0.02 s a frame: 25 steps of 1 unit backwards along the object's own z, then the finish.
TEST_F(KnockBackTest, SlidesBackwardsAlongItsOwnAxesForHalfASecondThenRaisesTheFinish) {
    GameObject* object = GameObject::Create("Pushed");
    object->transform()->rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing +x
    auto* push = object->AddComponent<KnockBack>();
    int finished = 0;
    push->_OnKnockBackFinish.AddListener([&finished] { ++finished; });
    push->_KnockBack();
    context.Tick(25);
    EXPECT_NEAR(object->transform()->position().x, -25.0f, 1e-3f);
    EXPECT_NEAR(object->transform()->position().z, 0.0f, 1e-4f);
    EXPECT_EQ(finished, 0);
    context.Tick();
    EXPECT_EQ(finished, 1);
    context.Tick(5);
    EXPECT_NEAR(object->transform()->position().x, -25.0f, 1e-3f);
}

TEST_F(KnockBackTest, RunsAtItsMomentsAndStopsQuietlyWhenItsObjectGoes) {
    GameObject* object = GameObject::Create("Pushed");
    object->SetActive(false);
    auto* push = object->AddComponent<KnockBack>();
    push->_OnEnable = true;
    int finished = 0;
    push->_OnKnockBackFinish.AddListener([&finished] { ++finished; });
    object->SetActive(true);
    context.Tick(5);
    EXPECT_NEAR(object->transform()->position().z, -5.0f, 1e-4f);
    engine::Object::Destroy(object);
    context.Tick(30);  // the timer runs on with nothing to move or to tell
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
