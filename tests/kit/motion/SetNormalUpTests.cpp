#include <gtest/gtest.h>

#include "MoverTest.h"
#include "engine/math/Quaternion.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "kit/motion/SetNormalUp.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

class SetNormalUpTest : public MoverTest {
protected:
    // A wide slab tilted 30 degrees about forward, its top face through the origin.
    SetNormalUpTest() {
        engine::GameObject* ground = Place("Slope", -0.5f * normal);
        ground->transform()->rotation(slope);
        ground->AddComponent<engine::BoxCollider3D>()->size = Vector3(40, 1, 40);
        context.Tick();
    }
    SetNormalUp* Stander(const Vector3& at, bool onEnable) {
        engine::GameObject* object = engine::GameObject::Create("Stander");
        object->SetActive(false);
        object->transform()->position(at);
        auto* stander = object->AddComponent<SetNormalUp>();
        stander->_OnEnable = onEnable;
        object->SetActive(true);
        return stander;
    }

    const Quaternion slope = Quaternion::Euler(0, 0, 30);
    const Vector3 normal = slope * Vector3::up();
};

// Standing on the ground keeps the object's sideways axis: its right stays in the plane of the old
// right and the normal, on the same side, and a second call changes nothing.
TEST_F(SetNormalUpTest, StandsOnTheGroundKeepingItsSidewaysAxis) {
    SetNormalUp* stander = Stander(Vector3(0, 3, 0), true);
    engine::Transform* at = stander->transform();
    EXPECT_EQ(at->up(), normal) << "registered in AfterAwake, so the first activation runs it";
    EXPECT_EQ(at->forward(), Vector3::Cross(Vector3::right(), normal).normalized());
    EXPECT_GT(Vector3::Dot(at->right(), Vector3::right()), 0.8f) << "right stays right";

    const Quaternion turned = Quaternion::Euler(0, 50, 0);
    at->rotation(turned);
    const Vector3 oldRight = at->right();
    stander->SetNormal();
    EXPECT_EQ(at->up(), normal);
    EXPECT_EQ(at->forward(), Vector3::Cross(oldRight, normal).normalized());
    EXPECT_GT(Vector3::Dot(at->right(), oldRight), 0.8f);
    const Quaternion stood = at->rotation();
    stander->SetNormal();
    EXPECT_LT(Quaternion::Angle(at->rotation(), stood), 0.01f) << "a second call does not turn it round";
}

// The ray starts 10 above the object and is 20 long: ground up to 10 below is in reach,
// and so is nothing below the slab.
TEST_F(SetNormalUpTest, NoGroundWithinReachLeavesTheRotationAsItWas) {
    const struct {
        float height;
        bool reaches;
    } cases[] = {{9.9f, true}, {10.6f, false}, {-12.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        SetNormalUp* stander = Stander(Vector3(0, c.height, 0), false);
        const Quaternion before = Quaternion::Euler(10, 20, 0);
        stander->transform()->rotation(before);
        stander->SetNormal();
        if (c.reaches)
            EXPECT_EQ(stander->transform()->up(), normal);
        else
            EXPECT_EQ(stander->transform()->rotation(), before);
    }
}

}  // namespace
}  // namespace QuorvelGameKit::testing
