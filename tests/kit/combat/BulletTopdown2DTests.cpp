#include <gtest/gtest.h>

#include "CombatTestScene.h"
#include "TestContext.h"
#include "engine/math/Quaternion.h"
#include "kit/combat/BulletTopdown2D.h"

namespace combat_testing {
namespace {

using QuorvelGameKit::BulletTopdown2D;

// The direction is taken in the bullet's own axes: a bullet turned 90 degrees about Z flies
// along world +Y when told +X.
TEST(BulletTopdown2DTest, FliesAlongItsDirectionTurnedByItsOwnRotation) {
    struct Case {
        float turn;  // degrees about Z
        Vector3 direction;
        Vector3 after;  // position after 10 frames of 0.02 s at 10 units per second
    };
    const Case cases[] = {
        {0.0f, Vector3(1, 0, 0), Vector3(2, 0, 0)},
        {90.0f, Vector3(1, 0, 0), Vector3(0, 2, 0)},
        {90.0f, Vector3(0, 1, 0), Vector3(-2, 0, 0)},
        {0.0f, Vector3(0.6f, 0.8f, 0), Vector3(1.2f, 1.6f, 0)},
    };
    for (const Case& c : cases) {
        engine::testing::TestContext context;
        GameObject* object = Place("Bullet", Vector3());
        object->transform()->rotation(engine::Quaternion::Euler(0, 0, c.turn));
        auto* bullet = object->AddComponent<BulletTopdown2D>();
        bullet->_Speed = Constant(10.0f);
        bullet->_maxDestroyTime = Constant(5.0f);
        bullet->_direction = c.direction;
        context.Tick(10);
        const Vector3 at = object->transform()->position();
        EXPECT_NEAR(at.x, c.after.x, 1e-4f) << c.turn;
        EXPECT_NEAR(at.y, c.after.y, 1e-4f) << c.turn;
        EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace combat_testing
