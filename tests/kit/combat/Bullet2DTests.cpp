/*
 * Checks that a Bullet2D whose flying object is unset or already destroyed does nothing at all: no
 * movement, no ageing, no hit, only one warning. Both cases run the same steps in a fresh context,
 * so no state carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestScene.h"
#include "TestContext.h"
#include "kit/combat/Bullet2D.h"

namespace combat_testing {
namespace {

using QuorvelGameKit::Bullet2D;

// A bullet over an enemy, its flying object left unset or gone: it must stay inert.
TEST(Bullet2DTest, WithoutALiveBulletObjectItNeitherFliesNorAgesNorHits) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "unset");
        engine::testing::TestContext context;
        Calls calls;
        Enemy("Enemy", Vector3(), Dim::Two, calls);
        // Close enough for the 0.5 trigger to reach the enemy's position at the origin from the
        // start, so a working bullet would hit it.
        GameObject* object = Place("Body", Vector3(0.2f, 0, 0));
        AddCollider(object, Dim::Two, true, 0.5f);
        auto* bullet = object->AddComponent<Bullet2D>();
        bullet->_Speed = Constant(10.0f);
        bullet->_maxDestroyTime = Constant(0.1f);
        bullet->_DamageValue = Constant(1.0f);
        if (destroyed) {
            GameObject* root = Place("Root", Vector3());
            bullet->_BulletObject.Constance = root;
            // Leaves _BulletObject referring to an object that no longer exists, unlike the other
            // case, where it was never assigned.
            engine::Object::DestroyImmediate(root);
        }
        std::vector<std::string> warnings;
        bullet->CollectWarnings(warnings);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("_BulletObject"), std::string::npos) << warnings[0];

        // Far longer than the 0.1 s lifetime, so ageing or flight at 10 units per second would
        // show.
        context.Tick(20);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(object->activeSelf());
        EXPECT_EQ(bullet->_destroyTime, 0.0f);
        EXPECT_FLOAT_EQ(object->transform()->position().x, 0.2f);
    }
}

}  // namespace
}  // namespace combat_testing
